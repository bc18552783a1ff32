#pragma once

// Hearing a recording's strongest strum with the libraries made for music audio: aubio finds
// where strums begin, FFTW gives the spectrum of the chosen one. What is heard in the spectrum
// is core's (core/hearing).

#include "core/hearing/Recording.h"
#include "core/hearing/Spectrum.h"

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

} // namespace fbs
