#pragma once

// The pitch of a single string as it rings into a microphone, heard with aubio's pitch detector
// (YIN in the frequency domain) so that the Listen window can help tune it.

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace fbs {

// Samples go in as they come; out comes the string's pitch while it holds steady. Nothing comes
// out in silence, while a pluck's attack settles, or when what it hears does not repeat
// clearly, as most chords do not (a chord whose notes share a lower period, as an open D's do,
// can read as that period's note).
class PitchFollower {
public:
    explicit PitchFollower(double sampleRate);
    ~PitchFollower();
    PitchFollower(const PitchFollower&) = delete;
    PitchFollower& operator=(const PitchFollower&) = delete;

    // Takes the next samples; returns the pitch in hertz over the latest of them when it has
    // held steady, and nothing when these samples bring none.
    std::optional<double> listen(const std::vector<float>& samples);

private:
    struct Detector;

    std::unique_ptr<Detector> detector_;
    std::vector<float> waiting_; // the samples short of a hop
    std::deque<double> sure_;    // the latest sure estimates in a row, in hertz
};

} // namespace fbs
