#include "core/hearing/ChordHearing.h"

#include "core/music/Pitches.h"

#include <algorithm>

namespace fbs {

namespace {

// A pitch class sounds clearly when it is at least this part of the strongest.
constexpr double kClearShare = 0.1;
constexpr int kFewestClasses = 2;

// The notes the namer is given: the bass, then each other pitch class in the octave above it.
SoundingNotes soundingNotes(int bass, const std::vector<int>& classes) {
    std::vector<int> above;
    for (int pitchClass : classes) {
        if (WrapPitchClass(pitchClass - bass) != 0)
            above.push_back(bass + WrapPitchClass(pitchClass - bass));
    }
    std::sort(above.begin(), above.end());
    SoundingNotes sounding{bass};
    std::copy_n(above.begin(), std::min(above.size(), sounding.size() - 1), sounding.begin() + 1);
    return sounding;
}

// Lowest heard note whose pitch class is among `classes`.
int bassOf(const std::vector<HeardNote>& notes, const std::vector<int>& classes) {
    int bass = 0;
    for (const HeardNote& heard : notes) {
        const bool kept =
            std::find(classes.begin(), classes.end(), WrapPitchClass(heard.note)) != classes.end();
        if (kept && (bass == 0 || heard.note < bass))
            bass = heard.note;
    }
    return bass;
}

// The clear pitch classes, strongest first.
std::vector<int> clearClasses(const Chroma& chroma) {
    const double strongest = *std::max_element(chroma.begin(), chroma.end());
    std::vector<int> classes;
    for (int pitchClass = 0; pitchClass < kPitchClasses; ++pitchClass) {
        if (strongest > 0 &&
            chroma[static_cast<std::size_t>(pitchClass)] >= kClearShare * strongest)
            classes.push_back(pitchClass);
    }
    std::stable_sort(classes.begin(), classes.end(), [&](int a, int b) {
        return chroma[static_cast<std::size_t>(a)] > chroma[static_cast<std::size_t>(b)];
    });
    return classes;
}

double shareOf(const Chroma& chroma, const std::vector<int>& classes) {
    double kept = 0;
    double others = 0;
    for (int pitchClass = 0; pitchClass < kPitchClasses; ++pitchClass) {
        const bool used = std::find(classes.begin(), classes.end(), pitchClass) != classes.end();
        (used ? kept : others) += chroma[static_cast<std::size_t>(pitchClass)];
    }
    // Summed apart, so that rounding never takes the share past 1.
    return kept > 0 ? kept / (kept + others) : 0;
}

} // namespace

Chroma ChromaOf(const std::vector<HeardNote>& notes) {
    Chroma chroma{};
    for (const HeardNote& heard : notes)
        chroma[static_cast<std::size_t>(WrapPitchClass(heard.note))] += heard.salience;
    return chroma;
}

HeardChord HearChord(const std::vector<HeardNote>& notes) {
    const Chroma chroma = ChromaOf(notes);
    std::vector<int> classes = clearClasses(chroma);
    if (classes.size() > static_cast<std::size_t>(kStringCount))
        classes.resize(static_cast<std::size_t>(kStringCount));
    while (static_cast<int>(classes.size()) >= kFewestClasses) {
        const int bass = bassOf(notes, classes);
        std::vector<ChordReading> readings = NameChord(soundingNotes(bass, classes));
        if (!readings.empty())
            return {std::move(readings), shareOf(chroma, classes)};
        // The weakest pitch class that is not the bass goes first.
        auto weakest = std::find_if(classes.rbegin(), classes.rend(),
                                    [&](int c) { return c != WrapPitchClass(bass); });
        classes.erase(std::next(weakest).base());
    }
    return {};
}

} // namespace fbs
