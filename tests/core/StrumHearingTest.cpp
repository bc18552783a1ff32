#include "core/fingering/FretsText.h"
#include "core/hearing/ChordHearing.h"
#include "core/hearing/HeardNotes.h"
#include "core/hearing/Recording.h"
#include "core/hearing/StringCheck.h"
#include "tests/core/FretsNotation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

// Hearing strums from spectra made to measure: each sounding string a series of partials,
// the low strings' fundamentals weaker than their octaves as a guitar's are, over a faint
// uneven noise floor.

namespace fbs {
namespace {

constexpr double kBinHz = 0.5;
constexpr std::size_t kBins = 16000; // up to 8 kHz

struct Sounding {
    const char* frets;      // what the hand plays, string 6 first
    int detunedColumn = -1; // a string out of tune by `cents`
    double cents = 0;
    double flatPartials = 0; // cents each partial of that string lies further flat than the last
};

MagnitudeSpectrum spectrumOf(const Sounding& sounding, const TuningAndCapo& strings = {}) {
    MagnitudeSpectrum spectrum{kBinHz, std::vector<double>(kBins)};
    unsigned noise = 12345;
    for (double& m : spectrum.magnitudes) {
        noise = noise * 1103515245U + 12345U;
        m = 1e-6 * (1 + (noise >> 16) % 100 / 100.0);
    }
    const auto notes = fingerings::NotesOfFrets(fingerings::ParseFrets(sounding.frets), strings);
    for (int column = 0; column < kStringCount; ++column) {
        const int note = notes[static_cast<std::size_t>(column)];
        if (note == 0)
            continue;
        const bool detuned = column == sounding.detunedColumn;
        const double hz = NoteHz(note) * std::pow(2.0, (detuned ? sounding.cents : 0) / 1200);
        for (int h = 1; h <= 10 && h * hz < kBins * kBinHz - 10; ++h) {
            const double level = (h == 1 && note < 52 ? 0.2 : 1.0) / h;
            const double flat = detuned ? sounding.flatPartials * (h - 1) : 0;
            const double centre = h * hz * std::pow(2.0, flat / 1200) / kBinHz;
            for (auto k = static_cast<std::size_t>(centre) - 4; k <= centre + 4; ++k) {
                const double d = (static_cast<double>(k) - centre) / 1.5;
                spectrum.magnitudes[k] += 0.01 * level * std::exp(-0.5 * d * d);
            }
        }
    }
    return spectrum;
}

struct Heard {
    Sounding sounding;
    const char* firstName; // empty: no chord
    TuningAndCapo strings = {};
};

void PrintTo(const Heard& c, std::ostream* out) {
    *out << c.sounding.frets << " capo " << c.strings.capo;
}

class HearingAChord : public testing::TestWithParam<Heard> {};

TEST_P(HearingAChord, NamesItAsTheNamerNamesItsNotes) {
    const Heard& c = GetParam();
    const HeardChord chord = HearChord(HearNotes(spectrumOf(c.sounding, c.strings), c.strings));
    const std::string first =
        chord.readings.empty() ? "" : WriteReadingSymbol(chord.readings.front());
    EXPECT_EQ(first, c.firstName) << c.sounding.frets;
    if (!chord.readings.empty()) {
        EXPECT_GT(chord.confidence, 0.8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Strums, HearingAChord,
    testing::Values(Heard{{"x32010"}, "C"}, Heard{{"x02010"}, "Am7"}, Heard{{"320003"}, "G"},
                    Heard{{"022100"}, "E"}, Heard{{"032010"}, "C/E"}, Heard{{"xx0212"}, "D7"},
                    Heard{{"244222"}, "F#m"}, Heard{{"x32310"}, "C7"},
                    // A string out of tune is still heard as its note.
                    Heard{{"x32010", 3, 40}, "C"},
                    // Frets count from the capo.
                    Heard{{"x32010"}, "D", {Tuning::Standard(), 2}},
                    // A single note, a single pitch class and nothing are no chord.
                    Heard{{"xxx0xx"}, ""}, Heard{{"xx2xx0"}, ""}, Heard{{"xxxxxx"}, ""}));

struct Checked {
    const char* shape;
    Sounding sounding;
    const char* verdicts; // strings 6 to 1
    const char* advice;
};

void PrintTo(const Checked& c, std::ostream* out) {
    *out << c.shape << " played " << c.sounding.frets;
}

class CheckingAShape : public testing::TestWithParam<Checked> {};

TEST_P(CheckingAShape, FindsTheStringThatIsNotAsShown) {
    const Checked& c = GetParam();
    const fingerings::Frets shape = fingerings::ParseFrets(c.shape);
    const StringVerdicts verdicts = CheckStrings(spectrumOf(c.sounding), shape, {});
    std::string texts;
    for (const StringVerdict& verdict : verdicts)
        texts += (texts.empty() ? "" : "|") + VerdictText(verdict);
    EXPECT_EQ(texts, c.verdicts) << c.sounding.frets;
    EXPECT_EQ(AdviceText(verdicts, shape), c.advice);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CheckingAShape,
    testing::Values(
        Checked{"x32010",
                {"x32010"},
                "not played|ok|ok|ok|ok|ok",
                "All strings sound as the shape says"},
        Checked{"320003", {"320003"}, "ok|ok|ok|ok|ok|ok", "All strings sound as the shape says"},
        Checked{"x32010",
                {"x3x010"},
                "not played|ok|missing|ok|ok|ok",
                "String 4 did not ring: arch the finger on string 5 so it does not touch "
                "string 4"},
        Checked{"x02210",
                {"x0x210"},
                "not played|ok|missing|ok|ok|ok",
                "String 4 did not ring: press it just behind the fret and strum across it"},
        Checked{"x32010",
                {"x32110"},
                "not played|ok|ok|wrong note (heard G#3)|ok|ok",
                "String 3 sounded G#3: check which fret it is pressed at"},
        // A string that doubles a lower one an octave up has no partial of its own, but a
        // fret off it sounds a fundamental nothing else explains.
        Checked{"x32010",
                {"x32020"},
                "not played|ok|ok|ok|wrong note (heard C#4)|ok",
                "String 2 sounded C#4: check which fret it is pressed at"},
        Checked{"x32010",
                {"x32011"},
                "not played|ok|ok|ok|ok|wrong note (heard F4)",
                "String 1 sounded F4: check which fret it is pressed at"},
        // A plucked string's upper partials can lie flat of their harmonics, so that those of
        // a string fretted a fret too high fall near this note's: it is still the note above.
        Checked{"x32010",
                {"x32110", 3, 0, -19},
                "not played|ok|ok|wrong note (heard G#3)|ok|ok",
                "String 3 sounded G#3: check which fret it is pressed at"},
        Checked{"x32010",
                {"x32010", 3, 40},
                "not played|ok|ok|out of tune (+40 cents)|ok|ok",
                "String 3 is 40 cents sharp: tune it, or press it less hard"},
        Checked{"x02210",
                {"x02210", 4, -35},
                "not played|ok|ok|ok|out of tune (-35 cents)|ok",
                "String 2 is 35 cents flat: tune it, or press it less hard"},
        // Within 20 cents is in tune.
        Checked{"x02210",
                {"x02210", 4, 15},
                "not played|ok|ok|ok|ok|ok",
                "All strings sound as the shape says"},
        // A string the shape does not play rings where nothing else explains it.
        Checked{"x32010",
                {"032010"},
                "wrong note (heard E2)|ok|ok|ok|ok|ok",
                "String 6 sounded E2: it should not be played; mute it or strum past it"},
        // String 3 is string 6 two octaves up: whether it rang cannot be told, so a whole
        // strum is not called incomplete.
        Checked{"320003", {"320x03"}, "ok|ok|ok|ok|ok|ok", "All strings sound as the shape says"}));

Recording recordingOf(std::vector<float> samples) {
    return {std::move(samples), 8000};
}

std::vector<float> sine(double amplitude, std::size_t count, double limit = 1) {
    std::vector<float> samples(count);
    for (std::size_t k = 0; k < count; ++k)
        samples[k] = static_cast<float>(std::clamp(
            amplitude * std::sin(2 * std::numbers::pi * 200 * k / 8000.0), -limit, limit));
    return samples;
}

TEST(StrumLevel, TellsSilenceFaintnessAndClippingFromAStrumToHear) {
    struct Case {
        const char* what;
        std::vector<float> samples;
        InputLevel level;
    };
    std::vector<float> pop = sine(0.5, 8000);
    std::fill_n(pop.begin() + 100, 4, 1.0F);
    const Case cases[] = {
        {"silence", std::vector<float>(8000), InputLevel::Silent},
        {"a faint tone", sine(0.005, 8000), InputLevel::TooQuiet},
        {"a tone", sine(0.5, 8000), InputLevel::Fine},
        {"one pop at full scale", pop, InputLevel::Fine},
        {"a tone flattened at full scale", sine(3, 8000), InputLevel::Clipped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelOf(recordingOf(c.samples), 0, c.samples.size()), c.level) << c.what;
    }
}

TEST(StrumLevel, TheStrongestStrumIsHeardFromAfterItsAttackUntilTheNext) {
    // A soft strum at 0.1 s, a loud one at 0.5 s and a soft one at 0.8 s.
    std::vector<float> samples(8000 * 2);
    for (auto [onset, amplitude] : {std::pair{800, 0.1}, {4000, 0.6}, {6400, 0.1}}) {
        const std::vector<float> strum = sine(amplitude, 2000);
        std::copy(strum.begin(), strum.end(), samples.begin() + onset);
    }
    const Recording recording = recordingOf(samples);
    const std::vector<std::size_t> onsets{0, 800, 4000, 6400};
    ASSERT_EQ(StrongestStrum(recording, onsets), 4000U);
    const StrumSpan span = HeardSpan(recording, 4000, onsets);
    EXPECT_EQ(span.first, 4000U + 600); // 75 ms of strings starting and picks' noise
    EXPECT_EQ(span.first + span.count, 6400U);
}

// Half a second of one level, then half a second of another: is the change a strum?
TEST(StrumLevel, AStrumRisesAboveWhatRangBeforeIt) {
    const struct {
        const char* what;
        double before;
        double after;
        bool strum;
    } cases[] = {
        {"from silence", 0, 0.3, true},
        {"over the last strum's ringing", 0.3, 0.6, true},
        {"a ringing chord's flutter", 0.3, 0.35, false},
        {"a chord fading", 0.3, 0.2, false},
        {"silence", 0, 0, false},
    };
    for (const auto& c : cases) {
        std::vector<float> samples = sine(c.before, 4000);
        const std::vector<float> after = sine(c.after, 4000);
        samples.insert(samples.end(), after.begin(), after.end());
        EXPECT_EQ(RisesAt(recordingOf(samples), 4000), c.strum) << c.what;
    }
    EXPECT_TRUE(RisesAt(recordingOf(sine(0.3, 4000)), 0)) << "a strum that starts the recording";
    EXPECT_FALSE(RisesAt(recordingOf(sine(0.3, 4000)), 4000)) << "nothing heard after it yet";
}

} // namespace
} // namespace fbs
