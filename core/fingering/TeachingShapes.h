#pragma once

// The grips a chord book teaches for the seven formulas in standard tuning: the open chords
// beginners learn, with the fingers books write for them, and the movable forms (the E-form and
// A-form barres and their smaller relatives) moved to every root. The fingering search keeps
// every one of them, and the book's main grip opens a chord's list.

#include "core/fingering/Fretboard.h"

#include <optional>
#include <vector>

namespace fbs::fingerings {

struct TaughtGrip {
    Frets frets{}; // counted from the capo
    // Finger per column as the book writes it (0 for an open or muted string); nothing where
    // the hand's usual fingers (AssignFingers) are the book's.
    std::optional<std::array<int, kColumns>> fingers;
    bool mayLead = false; // the open chord or a main barre form, which may open the list
};

// The taught grips of a chord that fit the neck, open chords first, in the table's order; none
// for a tuning other than standard or a formula beyond the seven. A capo moves the pitches, not
// the grips: D with a capo on the second fret gets the open C.
std::vector<TaughtGrip> TaughtGrips(const ChordSpec& chord);

// The one that leads: the open chord the book teaches, or else the lowest of the main barre
// forms. Nothing when no grip may lead.
std::optional<std::size_t> LeadingGrip(const std::vector<TaughtGrip>& grips);

} // namespace fbs::fingerings
