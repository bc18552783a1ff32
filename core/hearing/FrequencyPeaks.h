#pragma once

// The magnitude spectrum of a strum and what the ears read from it: the peak a partial makes
// near a frequency, measured between bins.

#include <cstddef>
#include <optional>
#include <vector>

namespace fbs {

struct MagnitudeSpectrum {
    double binHz = 0;               // the width of one bin
    std::vector<double> magnitudes; // bin k holds k * binHz
};

// The frequency of a MIDI note at A4 = 440 Hz, and how far a frequency is from another.
double NoteHz(int note);
double CentsBetween(double hz, double referenceHz);

struct SpectralPeak {
    double hz = 0;
    double magnitude = 0;
    std::size_t bin = 0;
};

// The highest peak within `cents` of `hz` (at least the nearest bins either side), its
// frequency and height refined between bins; nothing when the window holds none or lies
// outside the spectrum. A peak is a maximum that stands well above the valleys either side of
// it: a ripple on the slope of a bigger peak beside it, or in noise, is none.
std::optional<SpectralPeak> PeakNear(const MagnitudeSpectrum& spectrum, double hz, double cents);

// The magnitude that `share` of the bins between two frequencies lie below, the median unless
// told otherwise: the level of the noise between partials.
double NoiseFloor(const MagnitudeSpectrum& spectrum, double lowHz, double highHz,
                  double share = 0.5);

} // namespace fbs
