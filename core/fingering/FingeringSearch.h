#pragma once

// Finding the fingerings of one chord: every voicing one hand can hold within four frets
// anywhere up to the twelfth position, kept only when it is what a chord book would show,
// then scored, thinned to the best of each grip and ordered up the neck.

#include "core/fingering/FingerAssignment.h"

#include <vector>

namespace fbs::fingerings {

enum class Layout {
    Together,   // the sounding strings lie together (or form the drop-three grip)
    WithOneGap, // one string inside the chord may be muted as well
    WithDrones, // and open strings may ring beside a shape up the neck
};

struct Voicing {
    Frets frets{};
    FingerAssignment fingering;
    std::array<int, kColumns> codes{}; // interval code each column sounds; 10 when muted
    int score = 0;
    Layout layout = Layout::Together; // the strictest layout the voicing keeps
};

// Every acceptable voicing in the layout or a stricter one, with its fingering, interval codes
// and score, in no set order.
std::vector<Voicing> FindVoicings(const ChordSpec& chord, Layout layout = Layout::Together);

// The library's alternatives: the best voicing of each grip, the strongest at most 15,
// ordered from the nut up the neck.
std::vector<Voicing> ChooseAlternatives(const ChordSpec& chord, std::vector<Voicing> voicings);

// FindVoicings, then ChooseAlternatives: a chord's alternatives up the neck. A chord that has
// none with its strings together gets those of the next looser layout that has some.
std::vector<Voicing> SearchAlternatives(const ChordSpec& chord);

// The same voicings with the strongest first; up the neck among equals.
std::vector<Voicing> StrongestFirst(std::vector<Voicing> voicings);

// Up the neck: by the diagram's base fret, then by the lowest fretted fret.
bool ComesBefore(const Frets& a, const Frets& b);

} // namespace fbs::fingerings
