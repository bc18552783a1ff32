#include "core/fingering/ComputedFingerings.h"
#include "core/music/Tuning.h"
#include "core/sound/Playback.h"
#include "platform/FluidSynthEngine.h"
#include "tests/support/OpenE.h"
#include "tests/support/RecordingMidiOut.h"
#include "tests/support/SoundFonts.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Chords as the synthesiser really plays them: the recorded words are rendered offline, each string
// on its own MIDI channel and audio output, so that every string's onset and pitch can be measured
// on its own.

namespace fbs::test {
namespace {

constexpr double kSampleRate = 44100;
constexpr double kOnsetLevel = 1e-4;

// The words of a chord, replayed at their recorded times; the n-th struck note goes to
// channel n, everything else to all six.
std::vector<std::vector<float>>
RenderStringByString(FluidSynthEngine& engine, const std::vector<SentWord>& sent, double seconds) {
    std::vector<std::vector<float>> strings(kStringCount);
    std::vector<std::vector<float>> block;
    auto renderUntil = [&](double time) {
        const auto frames =
            static_cast<int>(std::lround(time * kSampleRate)) - static_cast<int>(strings[0].size());
        engine.render(frames, block);
        for (int string = 0; string < kStringCount; ++string) {
            strings[string].insert(strings[string].end(), block[2 * string].begin(),
                                   block[2 * string].end());
        }
    };
    int struck = 0;
    for (const SentWord& word : sent) {
        renderUntil(word.time);
        const ShortMessage message = DecodeShortMessage(word.word);
        if (message.kind() == 0x90 && message.data2 > 0) {
            engine.play(word.word + struck++);
        } else {
            for (std::uint32_t channel = 0; channel < kStringCount; ++channel) {
                engine.play(word.word + channel);
            }
        }
    }
    renderUntil(seconds);
    return strings;
}

std::optional<double> OnsetSeconds(const std::vector<float>& samples) {
    for (std::size_t k = 0; k < samples.size(); ++k) {
        if (std::fabs(samples[k]) > kOnsetLevel) {
            return static_cast<double>(k) / kSampleRate;
        }
    }
    return std::nullopt;
}

// Fundamental frequency by the YIN difference function, refined between lags.
double PitchHz(const std::vector<float>& samples, std::size_t start) {
    const std::size_t window = 4096;
    const std::size_t maxLag = static_cast<std::size_t>(kSampleRate / 60);
    std::vector<double> normalised(maxLag + 1, 1.0);
    double runningSum = 0;
    for (std::size_t lag = 1; lag <= maxLag; ++lag) {
        double difference = 0;
        for (std::size_t j = 0; j < window; ++j) {
            const double d = samples[start + j] - samples[start + j + lag];
            difference += d * d;
        }
        runningSum += difference;
        normalised[lag] = runningSum > 0 ? difference * static_cast<double>(lag) / runningSum : 1;
    }
    std::size_t lag = 2;
    while (lag < maxLag && normalised[lag] >= 0.15) {
        ++lag;
    }
    while (lag < maxLag && normalised[lag + 1] < normalised[lag]) {
        ++lag;
    }
    const double before = normalised[lag - 1];
    const double at = normalised[lag];
    const double after = normalised[lag + 1];
    const double shift = 0.5 * (before - after) / (before - 2 * at + after);
    return kSampleRate / (static_cast<double>(lag) + shift);
}

double Cents(double hz, int note) {
    return 1200 * std::log2(hz / (440 * std::pow(2.0, (note - 69) / 12.0)));
}

struct StrummedCase {
    const char* what;
    ChordNotes notes; // string 6 first, 0 for a string not played
};

// The open E of the Test button, and chords on other strings: the tuned strings and the capo
// have to reach the synthesiser as the pitches they sound, not as standard tuning's.
TEST(RenderedChord, EveryStruckStringSoundsInOrderAtItsPitch) {
    FBS_REQUIRE_SOUNDFONT();
    constexpr int C = 4, D = 6;
    constexpr int Major = 1, Sus4 = 7;
    const TuningAndCapo dadgad{*ReadTuning("dadgad"), 0};
    const TuningAndCapo capo3{Tuning::Standard(), 3};
    const StrummedCase cases[] = {
        {"open E", kOpenENotes},
        {"D suspended 4 in DADGAD, the open strings",
         ComputeFingerings(D, Sus4, dadgad).front().soundingNotes(dadgad)},
        {"C major held as an A behind the capo at the third fret",
         ComputeFingerings(C, Major, capo3).front().soundingNotes(capo3)},
    };
    EXPECT_EQ(cases[1].notes, (ChordNotes{38, 45, 50, 55, 57, 62}));
    EXPECT_EQ(cases[2].notes, (ChordNotes{0, 48, 55, 60, 64, 67}));
    for (const StrummedCase& c : cases) {
        SCOPED_TRACE(c.what);
        FluidSynthConfig config;
        config.sampleRate = kSampleRate;
        config.audioGroups = kStringCount;
        // The onsets and tunings below hold for the soundfont the project installs.
        if (std::filesystem::exists(kInstalledSoundFont)) {
            config.soundFont = kInstalledSoundFont;
        }
        FluidSynthEngine engine(config);
        ASSERT_TRUE(engine.ready()) << engine.failure();
        ManualClock clock;
        auto output = std::make_unique<RecordingMidiOut>(clock);
        RecordingMidiOut& recorder = *output;
        recorder.open();
        Playback playback{std::move(output), [&clock](double s) { WaitSeconds(s, clock); }};
        Settings settings;
        // The nylon-string guitar: its samples in the GM soundfont are tuned within two cents,
        // while the piano's low notes sit up to ten cents sharp.
        settings.PublicPatch = 24;
        settings.ChordCascade = 8;

        PlayChordNotes(playback, settings, c.notes);
        const auto channels = RenderStringByString(engine, recorder.sent, clock.seconds() + 1.0);

        // The n-th struck string sounds on channel n, 80 ms after the one before it.
        int struck = 0;
        for (int string = 0; string < kStringCount; ++string) {
            const int note = c.notes[static_cast<std::size_t>(string)];
            if (note == 0)
                continue;
            SCOPED_TRACE("string " + std::to_string(6 - string));
            const auto& samples = channels[static_cast<std::size_t>(struck)];
            const std::optional<double> onset = OnsetSeconds(samples);
            ASSERT_TRUE(onset.has_value()) << "the string never sounded";
            EXPECT_NEAR(*onset, 0.08 * struck, 0.005);
            const auto settled = static_cast<std::size_t>((*onset + 0.2) * kSampleRate);
            EXPECT_NEAR(Cents(PitchHz(samples, settled), note), 0, 5);
            ++struck;
        }
    }
}

double Loudness(const std::vector<float>& samples, double from, double to) {
    double sum = 0;
    const auto first = static_cast<std::size_t>(from * kSampleRate);
    const auto last = static_cast<std::size_t>(to * kSampleRate);
    for (std::size_t k = first; k < last; ++k) {
        sum += samples[k] * samples[k];
    }
    return std::sqrt(sum / static_cast<double>(last - first));
}

struct WordsCase {
    const char* what;
    std::vector<std::uint32_t> atStart; // then 0.1 s of sound
    std::vector<std::uint32_t> after;   // then 0.9 s more
    bool soundsAtTheEnd;
    int pitch; // expected note at the end, 0: not measured
};

// A held flute note (program 73) shows what each word does to the sound.
TEST(RenderedChord, EveryKindOfWordReachesTheSynthesiser) {
    FBS_REQUIRE_SOUNDFONT();
    FluidSynthConfig config;
    config.sampleRate = kSampleRate;
    constexpr std::uint32_t kFlute = 192 + 256 * 73;
    constexpr std::uint32_t kNoteOn = 144 + 256 * 57 + 65536 * 127; // A3, 220 Hz
    const WordsCase cases[] = {
        {"a note on rings", {kFlute, kNoteOn}, {}, true, 57},
        {"velocity 0 silences", {kFlute, kNoteOn}, {144 + 256 * 57}, false, 0},
        {"note off silences", {kFlute, kNoteOn}, {128 + 256 * 57 + 65536 * 64}, false, 0},
        {"volume 0 mutes", {kFlute, 176 + 256 * 7, kNoteOn}, {}, false, 0},
        {"pitch bend up two semitones", {kFlute, kNoteOn}, {224 + 65536 * 127}, true, 59},
        {"system reset stops everything", {kFlute, kNoteOn}, {0xFF}, false, 0},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.what);
        FluidSynthEngine engine(config);
        ASSERT_TRUE(engine.ready()) << engine.failure();
        std::vector<std::vector<float>> start;
        std::vector<std::vector<float>> end;
        for (std::uint32_t word : c.atStart) {
            engine.play(word);
        }
        engine.render(static_cast<int>(0.1 * kSampleRate), start);
        for (std::uint32_t word : c.after) {
            engine.play(word);
        }
        engine.render(static_cast<int>(0.9 * kSampleRate), end);
        const double loudness = Loudness(end[0], 0.6, 0.9);
        EXPECT_EQ(loudness > 1e-3, c.soundsAtTheEnd) << loudness;
        // The flute's breath and tuning are worth some cents; a bend is worth two hundred.
        if (c.pitch != 0) {
            EXPECT_NEAR(
                Cents(PitchHz(end[0], static_cast<std::size_t>(0.3 * kSampleRate)), c.pitch), 0,
                30);
        }
    }
}

} // namespace
} // namespace fbs::test
