#include "platform/StrumListening.h"

#include "platform/AubioHandles.h"

#include <algorithm>
#include <aubio/aubio.h>
#include <cmath>
#include <fftw3.h>
#include <memory>
#include <numbers>

namespace fbs {

namespace {

constexpr uint_t kOnsetWindow = 1024;
constexpr uint_t kOnsetHop = 256;
// Strums closer together than this are one strum.
constexpr smpl_t kShortestGapSeconds = 0.1F;
constexpr std::size_t kPadding = 4;
// How long a strum rings before a watcher hears it, from its onset, and how much it keeps.
constexpr double kRingingSeconds = 0.4;
constexpr double kKeptSeconds = 3;

} // namespace

struct StrumWatcher::Detector {
    explicit Detector(double sampleRate)
        : onset(
              new_aubio_onset("specflux", kOnsetWindow, kOnsetHop, static_cast<uint_t>(sampleRate)))
        , hop(new_fvec(kOnsetHop))
        , found(new_fvec(1)) {
        if (onset != nullptr)
            aubio_onset_set_minioi_s(onset.get(), kShortestGapSeconds);
    }

    // Whether the hop now in `hop` begins a strum or a note.
    bool foundOnset() {
        aubio_onset_do(onset.get(), hop.get(), found.get());
        return found->data[0] != 0;
    }

    AubioOnset onset;
    AubioVector hop;
    AubioVector found;
};

namespace {

std::size_t paddedSize(std::size_t count) {
    std::size_t size = 1;
    while (size < count * kPadding)
        size *= 2;
    return size;
}

} // namespace

std::vector<std::size_t> FindOnsets(const Recording& recording) {
    // The first sample is a strum's start too when the recording begins with one.
    std::vector<std::size_t> onsets{0};
    StrumWatcher::Detector detector(recording.sampleRate);
    if (detector.onset == nullptr)
        return onsets;
    const std::size_t size = recording.samples.size();
    for (std::size_t start = 0; start < size; start += kOnsetHop) {
        for (std::size_t k = 0; k < kOnsetHop; ++k)
            detector.hop->data[k] = start + k < size ? recording.samples[start + k] : 0.0F;
        if (detector.foundOnset())
            onsets.push_back(aubio_onset_get_last(detector.onset.get()));
    }
    return onsets;
}

MagnitudeSpectrum SpectrumOf(const Recording& recording, StrumSpan span) {
    const std::size_t count = std::min(span.count, recording.samples.size() - span.first);
    if (count < 2 || span.first >= recording.samples.size())
        return {};
    const std::size_t size = paddedSize(count);
    std::unique_ptr<double[], decltype(&fftw_free)> input(fftw_alloc_real(size), &fftw_free);
    std::unique_ptr<fftw_complex[], decltype(&fftw_free)> output(fftw_alloc_complex(size / 2 + 1),
                                                                 &fftw_free);
    double windowSum = 0;
    for (std::size_t k = 0; k < size; ++k) {
        const double window =
            k < count ? 0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / (count - 1)) : 0.0;
        input[k] = k < count ? window * recording.samples[span.first + k] : 0.0;
        windowSum += window;
    }
    fftw_plan plan =
        fftw_plan_dft_r2c_1d(static_cast<int>(size), input.get(), output.get(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    MagnitudeSpectrum spectrum;
    spectrum.binHz = recording.sampleRate / static_cast<double>(size);
    spectrum.magnitudes.resize(size / 2 + 1);
    for (std::size_t k = 0; k < spectrum.magnitudes.size(); ++k)
        spectrum.magnitudes[k] = std::hypot(output[k][0], output[k][1]) / windowSum;
    return spectrum;
}

HeardStrum HearStrongestStrum(const Recording& recording) {
    const std::vector<std::size_t> onsets = FindOnsets(recording);
    const std::size_t strum = StrongestStrum(recording, onsets);
    const StrumSpan span = HeardSpan(recording, strum, onsets);
    HeardStrum heard;
    // Clipping anywhere in the strum, its attack included, spoils what follows it.
    heard.level = LevelOf(recording, strum, span.first + span.count - strum);
    if (heard.level == InputLevel::Fine)
        heard.spectrum = SpectrumOf(recording, span);
    return heard;
}

StrumWatcher::StrumWatcher(double sampleRate)
    : detector_(std::make_unique<Detector>(sampleRate))
    , kept_{{}, sampleRate} {}

StrumWatcher::~StrumWatcher() = default;

void StrumWatcher::noteOnset(std::size_t onset) {
    // A slow strum's later strings are found as onsets too; they must not restart its wait. Nor
    // is an onset where the sound does not rise a strum: a fading chord flutters as it dies.
    const auto strum = static_cast<std::size_t>(kStrumSeconds * kept_.sampleRate);
    if ((!pending_ || onset > *pending_ + strum) && RisesAt(kept_, onset - keptFrom_))
        pending_ = onset;
}

std::optional<HeardStrum> StrumWatcher::listen(const std::vector<float>& samples) {
    kept_.samples.insert(kept_.samples.end(), samples.begin(), samples.end());
    // Onsets are looked for a hop at a time, in the samples not yet looked at.
    while (detector_->onset != nullptr &&
           position_ + kOnsetHop <= keptFrom_ + kept_.samples.size()) {
        std::copy_n(kept_.samples.begin() + static_cast<std::ptrdiff_t>(position_ - keptFrom_),
                    kOnsetHop, detector_->hop->data);
        if (detector_->foundOnset())
            noteOnset(
                std::max<std::size_t>(aubio_onset_get_last(detector_->onset.get()), keptFrom_));
        position_ += kOnsetHop;
    }
    std::optional<HeardStrum> heard;
    const auto ringing = static_cast<std::size_t>(kRingingSeconds * kept_.sampleRate);
    if (pending_ && keptFrom_ + kept_.samples.size() >= *pending_ + ringing) {
        const std::size_t onset = *pending_ - keptFrom_;
        const StrumSpan span = HeardSpan(kept_, onset, {});
        heard = HeardStrum{LevelOf(kept_, onset, span.first + span.count - onset), {}};
        if (heard->level == InputLevel::Fine)
            heard->spectrum = SpectrumOf(kept_, {span.first, std::min(span.count, ringing)});
        pending_.reset();
    }
    const auto most = static_cast<std::size_t>(kKeptSeconds * kept_.sampleRate);
    if (kept_.samples.size() > most) {
        const std::size_t dropped = kept_.samples.size() - most;
        kept_.samples.erase(kept_.samples.begin(),
                            kept_.samples.begin() + static_cast<std::ptrdiff_t>(dropped));
        keptFrom_ += dropped;
    }
    return heard;
}

} // namespace fbs
