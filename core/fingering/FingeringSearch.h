#pragma once

// Finding the fingerings of one chord: every voicing one hand can hold within four frets
// anywhere up to the twelfth position, kept only when it is what a chord book would show,
// then scored, thinned to the best of each grip and ordered up the neck.

#include "core/fingering/FingerAssignment.h"

#include <vector>

namespace fbs::fingerings {

struct Voicing {
    Frets frets{};
    FingerAssignment fingering;
    std::array<int, kColumns> codes{}; // interval code each column sounds; 10 when muted
    int score = 0;
};

// Every acceptable voicing with its fingering, interval codes and score, in no set order.
std::vector<Voicing> FindVoicings(const ChordSpec& chord);

// The library's alternatives: the best voicing of each grip, the strongest at most 15,
// ordered from the nut up the neck.
std::vector<Voicing> ChooseAlternatives(const ChordSpec& chord, std::vector<Voicing> voicings);

// Up the neck: by the diagram's base fret, then by the lowest fretted fret.
bool ComesBefore(const Frets& a, const Frets& b);

} // namespace fbs::fingerings
