#pragma once

// The 65 steps of the master-volume sliders: the volume word of each step (both channels
// equal) and the knob's top in twips from the top of its track. Volume words carry the left
// channel in the low 16 bits and the right in the high 16, each 0-65535.

#include <array>
#include <cstdint>
#include <optional>

namespace fbs {

inline constexpr int kVolumeStepCount = 65;
inline constexpr int kKnobTravel = 960; // twips; the knob's top at silence
inline constexpr int kKnobStep = 15;

// lVolData()[0][i] is the volume word of step i as a signed number (steps 33-64 are
// negative); lVolData()[1][i] the knob's top at step i, 960 at the bottom down to 0.
using VolumeDataTable = std::array<std::array<std::int32_t, kVolumeStepCount>, 2>;
const VolumeDataTable& lVolData();

// The step a volume word read from the mixer shows: the highest step whose word is not above
// it, searched in the half of the table that has the word's sign. Words in the gap around the
// middle (0x7F7F7F80 to 0x8080807F, or below step 33) give nothing: the knob stays put. The
// whole word is compared, so the right channel decides and the left only breaks ties.
std::optional<int> VolumeStepOfWord(std::int32_t word);

// The step whose knob top is exactly `top`; nothing between steps or off the track.
std::optional<int> VolumeStepAtKnobTop(int top);

} // namespace fbs
