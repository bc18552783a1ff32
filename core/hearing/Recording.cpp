#include "core/hearing/Recording.h"

#include <algorithm>
#include <cmath>

namespace fbs {

namespace {

// Peak levels, full scale being 1: below the first nothing sounds, below the second a strum
// is too faint (-40 dBFS) for its quieter strings to stand above a room's noise.
constexpr float kSilentPeak = 1e-4F;
constexpr float kQuietPeak = 0.01F;
// A sample this near full scale is at the limit; this many in a row is a flattened top.
constexpr float kFullScale = 0.98F;
constexpr int kClippedRun = 3;
// Clipping heard once is a pop; a recording clipped throughout has this many flat tops.
constexpr int kClippedRuns = 4;
// A strum's first hundredth of a second is louder than the twentieth before it by this much in
// power (3.5 dB), over silence and over the last strum's ringing alike.
constexpr double kRiseSeconds = 0.01;
constexpr double kBeforeSeconds = 0.05;
constexpr double kStrumRise = 2.25;
// A strum's six strings start one after another over up to a tenth of a second; what is heard
// of it begins once the last pick's noise has passed.
constexpr double kAttackSeconds = 0.075;
constexpr double kLongestSpanSeconds = 0.6;

std::size_t secondsToSamples(const Recording& recording, double seconds) {
    return static_cast<std::size_t>(recording.sampleRate * seconds);
}

double energyBetween(const Recording& recording, std::size_t first, std::size_t end) {
    double energy = 0;
    for (std::size_t k = first; k < std::min(end, recording.samples.size()); ++k)
        energy += static_cast<double>(recording.samples[k]) * recording.samples[k];
    return energy;
}

double energyAfter(const Recording& recording, std::size_t onset) {
    return energyBetween(recording, onset, onset + secondsToSamples(recording, kStrumSeconds));
}

double powerBetween(const Recording& recording, std::size_t first, std::size_t end) {
    end = std::min(end, recording.samples.size());
    return end > first ? energyBetween(recording, first, end) / static_cast<double>(end - first)
                       : 0;
}

} // namespace

bool RisesAt(const Recording& recording, std::size_t onset) {
    const std::size_t before = onset - std::min(onset, secondsToSamples(recording, kBeforeSeconds));
    const double after =
        powerBetween(recording, onset, onset + secondsToSamples(recording, kRiseSeconds));
    return after > 0 && after >= kStrumRise * powerBetween(recording, before, onset);
}

InputLevel LevelOf(const Recording& recording, std::size_t first, std::size_t count) {
    const std::size_t end = std::min(recording.samples.size(), first + count);
    float peak = 0;
    int run = 0;
    int runs = 0;
    for (std::size_t k = std::min(first, end); k < end; ++k) {
        const float level = std::fabs(recording.samples[k]);
        peak = std::max(peak, level);
        run = level >= kFullScale ? run + 1 : 0;
        if (run == kClippedRun)
            ++runs;
    }
    if (runs >= kClippedRuns)
        return InputLevel::Clipped;
    if (peak < kSilentPeak)
        return InputLevel::Silent;
    return peak < kQuietPeak ? InputLevel::TooQuiet : InputLevel::Fine;
}

const char* LevelProblemText(InputLevel level) {
    switch (level) {
    case InputLevel::Fine:
        break;
    case InputLevel::Silent:
        return "nothing was heard: the recording is silent";
    case InputLevel::TooQuiet:
        return "the recording is too quiet to hear notes in: play louder or move the "
               "microphone nearer the sound hole";
    case InputLevel::Clipped:
        return "the recording is clipped (too loud): turn the input level down or move the "
               "microphone away";
    }
    return "";
}

std::size_t StrongestStrum(const Recording& recording, const std::vector<std::size_t>& onsets) {
    std::size_t strongest = 0;
    double loudest = -1;
    for (std::size_t onset : onsets) {
        if (onset >= recording.samples.size())
            continue;
        const double energy = energyAfter(recording, onset);
        if (energy > loudest) {
            loudest = energy;
            strongest = onset;
        }
    }
    return strongest;
}

StrumSpan HeardSpan(const Recording& recording, std::size_t onset,
                    const std::vector<std::size_t>& onsets) {
    std::size_t end = std::min(recording.samples.size(),
                               onset + secondsToSamples(recording, kLongestSpanSeconds));
    for (std::size_t next : onsets) {
        // An onset within the strum is its own strings starting one after another.
        if (next > onset + secondsToSamples(recording, kStrumSeconds))
            end = std::min(end, next);
    }
    const std::size_t first = std::min(end, onset + secondsToSamples(recording, kAttackSeconds));
    return {first, end - first};
}

} // namespace fbs
