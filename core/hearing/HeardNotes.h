#pragma once

// The notes a strum sounds, read from its spectrum with their harmonics taken into account:
// each note is the one whose partials stand out most, and its partials are then taken out of
// the spectrum, so that a string's own overtones (the octave, the fifth above it, the third two
// octaves up) are not heard as notes of their own. Only notes the strings can sound are
// considered: from the lowest open string, with the capo, up the neck.

#include "core/hearing/FrequencyPeaks.h"
#include "core/music/Tuning.h"

#include <vector>

namespace fbs {

inline constexpr int kHeardPartials = 8;

struct HeardNote {
    int note = 0;        // MIDI note
    double salience = 0; // its partials' weighted sum
    bool operator==(const HeardNote&) const = default;
};

// The notes, in the order they were told apart (low notes that stand out first); none when
// nothing stands above the noise.
std::vector<HeardNote> HearNotes(const MagnitudeSpectrum& spectrum, const TuningAndCapo& strings);

// A partial counts as sounding when its peak stands this many times above the noise floor.
inline constexpr double kPartialOverFloor = 6;
// The noise floor of a strum's spectrum, over the band guitar partials fill.
double StrumNoiseFloor(const MagnitudeSpectrum& spectrum);

} // namespace fbs
