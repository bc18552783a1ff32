#include "core/hearing/HeardNotes.h"

#include "core/music/Pitches.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fbs {

namespace {

constexpr double kLowestBandHz = 60;
constexpr double kHighestBandHz = 5000;
// How far a partial may sit from where it belongs: guitar strings are a little inharmonic.
// A fundamental is heard as the nearest note however far out of tune it is.
constexpr double kPartialCents = 30;
constexpr double kFundamentalCents = 50;
// The highest note heard, above the highest open string.
constexpr int kHighestFret = 17;
constexpr int kMostNotes = 8;
// A note after the first must be at least this salient, relative to the first.
constexpr double kRelativeSalience = 0.1;
constexpr double kOvertoneSalience = 0.35;
// A note's fundamental must stand out from the noise this much more than any partial, and be
// no weaker than this part of its strongest low partial: else it is a ghost of notes above it.
constexpr double kFundamentalOverFloor = 2;
constexpr double kWeakestFundamental = 0.03;
constexpr double kLowNoteShare = 0.3;
constexpr int kLowPartials = 4;
constexpr double kOctaveFloorShare = 1.0 / 3;

using Partials = std::array<std::optional<SpectralPeak>, kHeardPartials>;

// The noise floor octave by octave, never below the whole band's: a room's noise, like pink
// noise, rises towards the bass, so that what stands out at 1 kHz may be only noise at 80 Hz.
// A low note's own peak and its slopes fill much of its octave, the more the shorter the span
// heard, so an octave's floor is the level a third of its bins lie below, not the median.
class NoiseFloors {
public:
    explicit NoiseFloors(const MagnitudeSpectrum& spectrum) {
        const double whole = StrumNoiseFloor(spectrum);
        for (double low = kLowestBandHz; low < kHighestBandHz; low *= 2)
            octaves_.push_back(
                std::max(whole, NoiseFloor(spectrum, low, 2 * low, kOctaveFloorShare)));
    }

    double at(double hz) const {
        if (hz < kLowestBandHz)
            return octaves_.front();
        const auto octave = static_cast<std::size_t>(std::log2(hz / kLowestBandHz));
        return octaves_[std::min(octave, octaves_.size() - 1)];
    }

private:
    std::vector<double> octaves_; // from kLowestBandHz up, one at least
};

Partials partialsOf(const MagnitudeSpectrum& residual, int note, const NoiseFloors& floors) {
    Partials partials;
    for (int h = 1; h <= kHeardPartials; ++h) {
        const double hz = h * NoteHz(note);
        auto peak = PeakNear(residual, hz, h == 1 ? kFundamentalCents : kPartialCents);
        if (peak && peak->magnitude >= floors.at(hz) * kPartialOverFloor)
            partials[static_cast<std::size_t>(h - 1)] = peak;
    }
    return partials;
}

double magnitudeOf(const Partials& partials, int h) {
    if (h < 1 || h > kHeardPartials)
        return 0;
    const auto& peak = partials[static_cast<std::size_t>(h - 1)];
    return peak ? peak->magnitude : 0;
}

bool hasOwnFundamental(const Partials& partials, int note, const NoiseFloors& floors) {
    const double fundamental = magnitudeOf(partials, 1);
    double strongest = 0;
    for (int h = 1; h <= kLowPartials; ++h)
        strongest = std::max(strongest, magnitudeOf(partials, h));
    return fundamental >= floors.at(NoteHz(note)) * kPartialOverFloor * kFundamentalOverFloor &&
           fundamental >= kWeakestFundamental * strongest;
}

double salienceOf(const Partials& partials) {
    double sum = 0;
    for (int h = 1; h <= kHeardPartials; ++h)
        sum += magnitudeOf(partials, h) / h;
    return sum;
}

// Scales the peak at `bin` and the slopes either side of it, down to where they rise again.
void scalePeak(MagnitudeSpectrum& residual, std::size_t bin, double factor) {
    std::vector<double>& m = residual.magnitudes;
    std::size_t low = bin;
    while (low > 0 && m[low - 1] < m[low])
        --low;
    std::size_t high = bin;
    while (high + 1 < m.size() && m[high + 1] < m[high])
        ++high;
    for (std::size_t k = low; k <= high; ++k)
        m[k] *= factor;
}

// Takes the note's partials out, whole: what another note shares with them is the same pitch
// class an octave or two up, or one heard on a string of its own.
void takeOut(MagnitudeSpectrum& residual, const Partials& partials) {
    for (const auto& peak : partials) {
        if (peak)
            scalePeak(residual, peak->bin, 0);
    }
}

struct Candidate {
    int note = 0;
    Partials partials;
    double salience = 0;
};

// True when the note's fundamental is an overtone of a note already heard or of one of its
// octaves above. A chord doubles its notes an octave or two up on strings of their own, and the
// lower note's partials take out all but the high partials of such an octave, which remain to
// be heard as notes of their own: the third above an open E's high octave, say.
bool isOvertone(int note, const std::vector<HeardNote>& heard) {
    for (const HeardNote& lower : heard) {
        for (int octave = lower.note; octave < note; octave += kPitchClasses) {
            for (int h = 2; h <= kHeardPartials; ++h) {
                if (std::fabs(CentsBetween(NoteHz(note), h * NoteHz(octave))) < kPartialCents)
                    return true;
            }
        }
    }
    return false;
}

// The next note: the lowest of those nearly as salient as the most salient one. A low string's
// fundamental is often weaker than its octave, which would otherwise be heard first and take
// the low note's partials with it. A note must be salient enough beside the strongest heard
// (`strongest`, 0 before the first), and an overtone of a note already heard further still,
// since what remains of an overtone after its note is taken out is no note.
std::optional<Candidate> nextNote(const MagnitudeSpectrum& residual, int lowest, int highest,
                                  const NoiseFloors& floors, const std::vector<HeardNote>& heard,
                                  double strongest) {
    std::vector<Candidate> candidates;
    double mostSalient = 0;
    for (int note = lowest; note <= highest; ++note) {
        const bool known = std::any_of(heard.begin(), heard.end(),
                                       [&](const HeardNote& other) { return other.note == note; });
        Candidate candidate{note, partialsOf(residual, note, floors), 0};
        if (known || !hasOwnFundamental(candidate.partials, note, floors))
            continue;
        candidate.salience = salienceOf(candidate.partials);
        const double least =
            strongest * (isOvertone(note, heard) ? kOvertoneSalience : kRelativeSalience);
        if (candidate.salience >= least) {
            mostSalient = std::max(mostSalient, candidate.salience);
            candidates.push_back(candidate);
        }
    }
    for (const Candidate& candidate : candidates) {
        if (candidate.salience >= kLowNoteShare * mostSalient)
            return candidate;
    }
    return std::nullopt;
}

} // namespace

double StrumNoiseFloor(const MagnitudeSpectrum& spectrum) {
    return NoiseFloor(spectrum, kLowestBandHz, kHighestBandHz);
}

std::vector<HeardNote> HearNotes(const MagnitudeSpectrum& spectrum, const TuningAndCapo& strings) {
    int lowest = strings.openNote(0);
    int highest = strings.openNote(0);
    for (int string = 0; string < kStringCount; ++string) {
        lowest = std::min(lowest, strings.openNote(string));
        highest = std::max(highest, strings.openNote(string) + kHighestFret);
    }
    const NoiseFloors floors(spectrum);
    MagnitudeSpectrum residual = spectrum;
    std::vector<HeardNote> notes;
    double strongest = 0;
    while (static_cast<int>(notes.size()) < kMostNotes) {
        const std::optional<Candidate> next =
            nextNote(residual, lowest, highest, floors, notes, strongest);
        if (!next)
            break;
        strongest = std::max(strongest, next->salience);
        notes.push_back({next->note, next->salience});
        takeOut(residual, next->partials);
    }
    return notes;
}

} // namespace fbs
