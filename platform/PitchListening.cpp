#include "platform/PitchListening.h"

#include "core/hearing/FrequencyPeaks.h"
#include "platform/AubioHandles.h"

#include <algorithm>
#include <aubio/aubio.h>
#include <numeric>

namespace fbs {

namespace {

// A window of several periods of the lowest strings (the detector needs two at least); a hop
// short enough to follow a string as it is turned.
constexpr uint_t kPitchWindow = 4096;
constexpr uint_t kPitchHop = 512;
// Quieter than this (dB below full scale) is silence.
constexpr smpl_t kSilenceDb = -60;
// The detector answers only when the sound repeats this clearly (the dip of its difference
// function, 0 for a perfect repeat): a single string does, a chord or noise does not. It stands
// for the detector's confidence, which aubio gives for this method only above 1300 Hz.
constexpr smpl_t kTolerance = 0.2F;
// Steady: this many hops in a row (about a tenth of a second), all within a few cents.
constexpr std::size_t kSteadyHops = 8;
constexpr double kSteadyCents = 10;

} // namespace

struct PitchFollower::Detector {
    explicit Detector(double sampleRate)
        : pitch(new_aubio_pitch("yinfft", kPitchWindow, kPitchHop, static_cast<uint_t>(sampleRate)))
        , hop(new_fvec(kPitchHop))
        , found(new_fvec(1)) {
        if (pitch != nullptr) {
            aubio_pitch_set_unit(pitch.get(), "Hz");
            aubio_pitch_set_silence(pitch.get(), kSilenceDb);
            aubio_pitch_set_tolerance(pitch.get(), kTolerance);
        }
    }

    AubioPitch pitch;
    AubioVector hop;
    AubioVector found;
};

PitchFollower::PitchFollower(double sampleRate)
    : detector_(std::make_unique<Detector>(sampleRate)) {}

PitchFollower::~PitchFollower() = default;

std::optional<double> PitchFollower::listen(const std::vector<float>& samples) {
    if (detector_->pitch == nullptr)
        return std::nullopt;
    waiting_.insert(waiting_.end(), samples.begin(), samples.end());
    bool heard = false;
    std::size_t taken = 0;
    for (; taken + kPitchHop <= waiting_.size(); taken += kPitchHop) {
        std::copy_n(waiting_.begin() + static_cast<std::ptrdiff_t>(taken), kPitchHop,
                    detector_->hop->data);
        aubio_pitch_do(detector_->pitch.get(), detector_->hop.get(), detector_->found.get());
        const double hz = detector_->found->data[0];
        if (hz > 0)
            sure_.push_back(hz);
        else
            sure_.clear();
        if (sure_.size() > kSteadyHops)
            sure_.pop_front();
        heard = true;
    }
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(taken));
    if (!heard || sure_.size() < kSteadyHops)
        return std::nullopt;
    const auto [lowest, highest] = std::minmax_element(sure_.begin(), sure_.end());
    if (CentsBetween(*highest, *lowest) > kSteadyCents)
        return std::nullopt;
    return std::accumulate(sure_.begin(), sure_.end(), 0.0) / static_cast<double>(sure_.size());
}

} // namespace fbs
