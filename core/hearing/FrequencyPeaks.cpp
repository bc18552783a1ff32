#include "core/hearing/FrequencyPeaks.h"

#include <algorithm>
#include <cmath>

namespace fbs {

namespace {

constexpr double kA4Hz = 440;
constexpr int kA4Note = 69;
constexpr double kCentsPerOctave = 1200;
constexpr double kHalfBin = 0.5;
constexpr double kHighestRise = 0.1;
// A partial stands this far above the valleys beside it; a ripple on the slope of a bigger
// peak, or in noise, does not.
constexpr double kLeastProminence = 2;

std::size_t binAt(const MagnitudeSpectrum& spectrum, double hz) {
    return static_cast<std::size_t>(std::max(0L, std::lround(hz / spectrum.binHz)));
}

// The parabola through a maximum and its neighbours, on a log scale where a windowed
// sinusoid's peak is nearly one.
SpectralPeak refined(const MagnitudeSpectrum& spectrum, std::size_t bin) {
    const auto level = [&](std::size_t k) {
        return std::log(std::max(spectrum.magnitudes[k], 1e-30));
    };
    const double before = level(bin - 1);
    const double at = level(bin);
    const double after = level(bin + 1);
    const double curve = before - 2 * at + after;
    const double offset =
        curve < 0 ? std::clamp(0.5 * (before - after) / curve, -kHalfBin, kHalfBin) : 0.0;
    // A windowed sinusoid's top lies within a few percent of its highest bin; a neighbour
    // taken out of the spectrum must not throw the parabola above that.
    const double height = std::min(at - 0.25 * (before - after) * offset, at + kHighestRise);
    return {(static_cast<double>(bin) + offset) * spectrum.binHz, std::exp(height), bin};
}

// How far a maximum stands above the higher of the valleys either side of it.
double prominence(const MagnitudeSpectrum& spectrum, std::size_t bin) {
    const std::vector<double>& m = spectrum.magnitudes;
    std::size_t left = bin;
    while (left > 0 && m[left - 1] <= m[left])
        --left;
    std::size_t right = bin;
    while (right + 1 < m.size() && m[right + 1] <= m[right])
        ++right;
    return m[bin] / std::max({m[left], m[right], 1e-30});
}

std::optional<std::size_t> highestMaximum(const MagnitudeSpectrum& spectrum, double hz,
                                          double cents) {
    const std::size_t size = spectrum.magnitudes.size();
    if (spectrum.binHz <= 0 || size < 3 || hz <= 0)
        return std::nullopt;
    const double spread = std::pow(2.0, cents / kCentsPerOctave);
    const std::size_t low =
        std::max<std::size_t>(1, std::min(binAt(spectrum, hz / spread), binAt(spectrum, hz) - 1));
    const std::size_t high =
        std::min(size - 2, std::max(binAt(spectrum, hz * spread), binAt(spectrum, hz) + 1));
    std::optional<std::size_t> best;
    for (std::size_t k = low; k <= high; ++k) {
        const double m = spectrum.magnitudes[k];
        const bool maximum = m > spectrum.magnitudes[k - 1] && m >= spectrum.magnitudes[k + 1];
        if (maximum && (!best || m > spectrum.magnitudes[*best]) &&
            prominence(spectrum, k) >= kLeastProminence)
            best = k;
    }
    return best;
}

} // namespace

double NoteHz(int note) {
    return kA4Hz * std::pow(2.0, (note - kA4Note) / 12.0);
}

double CentsBetween(double hz, double referenceHz) {
    return kCentsPerOctave * std::log2(hz / referenceHz);
}

std::optional<SpectralPeak> PeakNear(const MagnitudeSpectrum& spectrum, double hz, double cents) {
    const std::optional<std::size_t> bin = highestMaximum(spectrum, hz, cents);
    if (!bin)
        return std::nullopt;
    return refined(spectrum, *bin);
}

double NoiseFloor(const MagnitudeSpectrum& spectrum, double lowHz, double highHz, double share) {
    const std::size_t size = spectrum.magnitudes.size();
    const std::size_t low = std::min(size, binAt(spectrum, lowHz));
    const std::size_t high = std::min(size, binAt(spectrum, highHz));
    if (spectrum.binHz <= 0 || low >= high)
        return 0;
    std::vector<double> band(spectrum.magnitudes.begin() + static_cast<std::ptrdiff_t>(low),
                             spectrum.magnitudes.begin() + static_cast<std::ptrdiff_t>(high));
    const auto below = static_cast<std::size_t>(share * static_cast<double>(band.size()));
    auto level = band.begin() + static_cast<std::ptrdiff_t>(std::min(below, band.size() - 1));
    std::nth_element(band.begin(), level, band.end());
    return *level;
}

} // namespace fbs
