#pragma once

// Hearing a recording's strongest strum with the libraries made for music audio: aubio finds
// where strums begin, FFTW gives the spectrum of the chosen one. What is heard in the spectrum
// is core's (core/hearing).

#include "core/hearing/FrequencyPeaks.h"
#include "core/hearing/Recording.h"

#include <memory>
#include <optional>
#include <vector>

namespace fbs {

// Where strums and notes begin, in samples.
std::vector<std::size_t> FindOnsets(const Recording& recording);

// The magnitude spectrum of a span of samples under a Hann window, zero-padded so that its
// bins are a fraction of a hertz apart.
MagnitudeSpectrum SpectrumOf(const Recording& recording, StrumSpan span);

struct HeardStrum {
    InputLevel level = InputLevel::Silent; // of the strum's heard span
    MagnitudeSpectrum spectrum;            // empty unless the level is Fine
};

// The recording's strongest strum, its level, and its spectrum when the level lets it be heard.
HeardStrum HearStrongestStrum(const Recording& recording);

// Strums as they are played into a microphone: samples go in as they come, and each strum comes
// out once enough of it has rung after its attack to be heard. Only the last few seconds are
// kept.
class StrumWatcher {
public:
    explicit StrumWatcher(double sampleRate);
    ~StrumWatcher();
    StrumWatcher(const StrumWatcher&) = delete;
    StrumWatcher& operator=(const StrumWatcher&) = delete;

    // Takes the next samples; returns the latest strum that has now rung long enough.
    std::optional<HeardStrum> listen(const std::vector<float>& samples);
    // True from a strum's onset until it has rung long enough to be handed over.
    bool strumRinging() const { return pending_.has_value(); }

    struct Detector;

private:
    void noteOnset(std::size_t onset);

    std::unique_ptr<Detector> detector_;
    Recording kept_;
    std::size_t keptFrom_ = 0;           // the stream position of kept_'s first sample
    std::size_t position_ = 0;           // samples taken so far
    std::optional<std::size_t> pending_; // the onset of a strum still ringing
};

} // namespace fbs
