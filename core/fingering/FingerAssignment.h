#pragma once

// Which finger of the fretting hand presses each string, the way a chord book teaches it:
// the first finger takes the lowest fret, fingers rise with the fret, a barre is only ever
// the first finger lying across the lowest fret, and no pair of neighbouring fingers is
// stretched further than a hand comfortably opens.

#include "core/fingering/Fretboard.h"

#include <optional>

namespace fbs::fingerings {

inline constexpr int kFingers = 4;
inline constexpr int kBarreFinger = 1;

struct Barre {
    int fret = 0;
    int firstColumn = 0; // the lowest string under the barre
    int lastColumn = 0;  // the highest string under the barre
};

struct FingerAssignment {
    std::array<int, kColumns> fingers{}; // finger that sounds each column; 0 for open or muted
    std::optional<Barre> barre;

    // Fingers put down, a barre counting once.
    int FingerCount() const;
};

// The fingering of a voicing, or nothing when one hand cannot hold it.
std::optional<FingerAssignment> AssignFingers(const Frets& frets);

// Fingers as a chord book writes them, 0 for an open or muted string; the index finger on two
// strings or more is its barre. Another finger may lie across strings too (the ring finger of
// the A form x1333x).
FingerAssignment WrittenFingers(const Frets& frets, const std::array<int, kColumns>& fingers);

} // namespace fbs::fingerings
