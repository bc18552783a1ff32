/*
 * Builds the 65-step table once on first use and searches it both ways: from a mixer word to a
 * step, and from a knob position to a step.
 */
#include "core/sound/VolumeSteps.h"

namespace fbs {
namespace {

constexpr std::uint32_t kStepIncrement = 0x04040404;
constexpr int kMiddleStep = 32;
constexpr int kLastStep = kVolumeStepCount - 1;
constexpr std::int32_t kLowestNegativeSearched = -2139062144; // 0x80808080

VolumeDataTable BuildVolumeData() {
    VolumeDataTable table{};
    for (int i = 0; i <= kLastStep; ++i) {
        std::uint32_t word = 0;
        // Step 32 is 0x7F7F7F7F and step 64 is 0xFFFFFFFF. Steps 1-31 climb by 0x04040404 from
        // zero, and steps 33-63 climb by the same amount from 0x83838383, so step 63 is
        // 0xFBFBFBFB.
        if (i == kMiddleStep) {
            word = 0x7F7F7F7F;
        } else if (i == kLastStep) {
            word = 0xFFFFFFFF;
        } else if (i < kMiddleStep) {
            word = static_cast<std::uint32_t>(i) * kStepIncrement;
        } else {
            word = 0x83838383 + static_cast<std::uint32_t>(i - kMiddleStep - 1) * kStepIncrement;
        }
        table[0][static_cast<std::size_t>(i)] = static_cast<std::int32_t>(word);
        // The knob top is 960 - 15 × step: 960 at step 0, 480 at step 32 and 0 at step 64.
        table[1][static_cast<std::size_t>(i)] = kKnobTravel - kKnobStep * i;
    }
    return table;
}

std::optional<int> HighestStepNotAbove(std::int32_t word, int highest, int lowest) {
    // Walks down from `highest`, so the first word found that is not above `word` is the highest
    // such step.
    for (int i = highest; i >= lowest; --i) {
        if (lVolData()[0][static_cast<std::size_t>(i)] <= word) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

const VolumeDataTable& lVolData() {
    static const VolumeDataTable table = BuildVolumeData();
    return table;
}

std::optional<int> VolumeStepOfWord(std::int32_t word) {
    // The comparison is signed: steps 0-32 hold the non-negative words and steps 33-64 the
    // negative ones. A word such as 0x06000000 gives step 1, because step 2's 0x08080808 is above
    // it.
    if (word >= 0 && word <= 0x7F7F7F7F) {
        return HighestStepNotAbove(word, kMiddleStep, 0);
    }
    if (word >= kLowestNegativeSearched && word <= -1) {
        return HighestStepNotAbove(word, kLastStep, kMiddleStep + 1);
    }
    return std::nullopt;
}

std::optional<int> VolumeStepAtKnobTop(int top) {
    for (int i = 0; i <= kLastStep; ++i) {
        if (lVolData()[1][static_cast<std::size_t>(i)] == top) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace fbs
