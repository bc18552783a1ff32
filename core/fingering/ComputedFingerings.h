#pragma once

// Fingerings found when a chord is chosen rather than read from the library: any chord of the
// vocabulary, on strings in any tuning and with any capo, by the rules that made the library.
// For the seven formulas in standard tuning without a capo they are the library's own.

#include "core/fingering/Fingering.h"
#include "core/music/Tuning.h"

#include <vector>

namespace fbs {

enum class FingeringOrder {
    // The library's order, as the viewer steps through them: the main grip a chord book
    // teaches, then the rest from the nut up.
    UpTheNeck,
    BestFirst, // the main grip, then the strongest first, as a chord book recommends them
};

// At most 15 fingerings of a root (1-12) and formula (1-29); frets count from the capo. None
// for a root, formula or capo out of range, or a chord no hand can hold on these strings.
std::vector<Fingering> ComputeFingerings(int root, int formula, const TuningAndCapo& strings = {},
                                         FingeringOrder order = FingeringOrder::UpTheNeck);

// The search behind ComputeFingerings, made anew on every call; ComputeFingerings keeps what it
// found for the next time the same chord on the same strings is asked for.
std::vector<Fingering> SearchFingerings(int root, int formula, const TuningAndCapo& strings,
                                        FingeringOrder order);

} // namespace fbs
