#pragma once

// Finding the fingerings of one chord as a chord book lists them: the grips the book teaches
// (TeachingShapes.h), then every voicing one hand can hold within four frets anywhere up to the
// twelfth position, kept only when it is what a chord book would show, scored and thinned to
// the best of each grip. The book's main grip leads; the rest follow up the neck.

#include "core/fingering/FingerAssignment.h"

#include <vector>

namespace fbs::fingerings {

enum class Layout {
    Together,   // the sounding strings lie together (or form the drop-three grip)
    WithOneGap, // one string inside the chord may be muted as well
    WithDrones, // and open strings may ring beside a shape up the neck
    LowStrings, // and the chord may keep off the top two strings
};

struct Voicing {
    Frets frets{};
    FingerAssignment fingering;
    std::array<int, kColumns> codes{}; // interval code each column sounds; 10 when muted
    int score = 0;
    Layout layout = Layout::Together; // the strictest layout the voicing keeps
    bool leads = false;               // the book's main grip, which opens the list
    bool avoided = false;             // has a sound books avoid
};

// Every acceptable voicing in the layout or a stricter one, with its fingering, interval codes
// and score, in no set order.
std::vector<Voicing> FindVoicings(const ChordSpec& chord, Layout layout = Layout::Together);

// The taught grips of a chord that sound it, each with its fingers and score.
std::vector<Voicing> TaughtVoicings(const ChordSpec& chord);

// The library's alternatives, at most 15: every taught grip, then the best searched voicing of
// each other grip, the strongest first; ordered with the main grip first, then up the neck.
std::vector<Voicing> ChooseAlternatives(const ChordSpec& chord, std::vector<Voicing> taught,
                                        std::vector<Voicing> voicings);

// TaughtVoicings and FindVoicings, then ChooseAlternatives. A chord that has no voicing with
// its strings together gets those of the next looser layout that has some; voicings with a
// sound books avoid come in only for a chord that has nothing else, and a chord with no grip
// a book would print gets the least awkward one there is.
std::vector<Voicing> SearchAlternatives(const ChordSpec& chord);

// The same voicings with the main grip first, then the strongest; up the neck among equals.
std::vector<Voicing> StrongestFirst(std::vector<Voicing> voicings);

// Up the neck: open chords first, then by the lowest fretted fret and the highest.
bool ComesBefore(const Frets& a, const Frets& b);

} // namespace fbs::fingerings
