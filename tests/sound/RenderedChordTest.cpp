#include "platform/FluidSynthEngine.h"
#include "sound/Playback.h"
#include "tests/sound/OpenE.h"
#include "tests/sound/RecordingMidiOut.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// The open E chord as the synthesiser really plays it: the recorded words are rendered
// offline, each string on its own MIDI channel and audio output, so that every string's
// onset and pitch can be measured on its own.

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

TEST(RenderedChord, OpenEStrikesSixStringsInOrderAtTheirPitches) {
    FluidSynthConfig config;
    config.sampleRate = kSampleRate;
    config.audioGroups = kStringCount;
    FluidSynthEngine engine(config);
    if (!engine.ready()) {
        GTEST_SKIP() << engine.failure();
    }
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

    PlayChordNotes(playback, settings, kOpenENotes);
    const auto strings = RenderStringByString(engine, recorder.sent, clock.seconds() + 1.0);

    for (int string = 0; string < kStringCount; ++string) {
        SCOPED_TRACE("string " + std::to_string(6 - string));
        const std::optional<double> onset = OnsetSeconds(strings[string]);
        ASSERT_TRUE(onset.has_value()) << "the string never sounded";
        EXPECT_NEAR(*onset, 0.08 * string, 0.005);
        const auto settled = static_cast<std::size_t>((*onset + 0.2) * kSampleRate);
        EXPECT_NEAR(Cents(PitchHz(strings[string], settled), kOpenENotes[string]), 0, 5);
    }
}

} // namespace
} // namespace fbs::test
