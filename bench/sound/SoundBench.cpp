#include "core/sound/Playback.h"
#include "platform/FluidSynthEngine.h"
#include "platform/FluidSynthMidiOut.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace fbs {
namespace {

using Clock = std::chrono::steady_clock;

constexpr ChordNotes kOpenE{40, 47, 52, 56, 59, 64};

// The soundfont the figures are for (bench/measure.sh names the small one), not whichever the
// machine's default GM soundfont happens to be.
FluidSynthConfig BenchConfig() {
    FluidSynthConfig config;
    if (const char* soundFont = std::getenv("FBS_BENCH_SOUNDFONT"))
        config.soundFont = soundFont;
    return config;
}

// Start-up cost of the output: making the synthesiser and loading the soundfont.
void BM_LoadSynthesiser(benchmark::State& state) {
    for (auto _ : state) {
        FluidSynthEngine engine{BenchConfig()};
        if (!engine.ready()) {
            state.SkipWithError(engine.failure().c_str());
            return;
        }
        benchmark::DoNotOptimize(engine.synth());
    }
}
BENCHMARK(BM_LoadSynthesiser)->Unit(benchmark::kMillisecond);

// The whole open as the program does it, audio connection included.
void BM_OpenMidiOutput(benchmark::State& state) {
    for (auto _ : state) {
        FluidSynthMidiOut output{BenchConfig()};
        const int result = output.open();
        if (result != midi_result::kNoError) {
            state.SkipWithError(output.errorText(result).c_str());
            return;
        }
        state.PauseTiming();
        output.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenMidiOutput)->Unit(benchmark::kMillisecond);

// The words go straight into the synthesiser that the watched driver renders.
class EngineOutput final : public MidiOut {
public:
    explicit EngineOutput(FluidSynthEngine& engine)
        : engine_(engine) {}
    int open() override { return midi_result::kNoError; }
    void shortMessage(std::uint32_t word) override { engine_.play(word); }
    void close() override {}
    std::string errorText(int) const override { return {}; }

private:
    FluidSynthEngine& engine_;
};

// Notes, on the audio thread, when the first sound of a chord is handed to the audio stream.
struct FirstSound {
    void arm() {
        at.store(0);
        armed.store(true);
    }
    void hear(std::span<const float> samples) {
        if (armed.load() && std::any_of(samples.begin(), samples.end(),
                                        [](float sample) { return std::fabs(sample) > 1e-4f; })) {
            at.store(Clock::now().time_since_epoch().count());
            armed.store(false);
        }
    }
    bool wait(Clock::duration patience) const {
        const Clock::time_point deadline = Clock::now() + patience;
        while (at.load() == 0 && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        return at.load() != 0;
    }

    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> at{0};
};

// Renders for the audio driver, as FluidSynthMidiOut's driver does, and listens for the first
// sound of a chord.
struct WatchedSynth {
    static int Render(void* data, int frames, int, float*[], int outputs, float* out[]) {
        auto* self = static_cast<WatchedSynth*>(data);
        // fluid_synth_process adds to what the buffers hold.
        for (int output = 0; output < outputs; ++output) {
            std::fill_n(out[output], frames, 0.0f);
        }
        const int result =
            fluid_synth_process(self->engine->synth(), frames, 0, nullptr, outputs, out);
        self->first.hear(std::span<const float>(out[0], static_cast<std::size_t>(frames)));
        return result;
    }

    FluidSynthEngine* engine = nullptr;
    FirstSound first;
};

// Times one chord (cascade 0) from PlayChordNotes to its first sound in the stream; false,
// with the benchmark's error set, when it is not heard.
bool TimeChord(benchmark::State& state, const Playback& playback, FirstSound& first,
               std::vector<double>& delays) {
    first.arm();
    const Clock::time_point start = Clock::now();
    PlayChordNotes(playback, Settings{}, kOpenE);
    if (!first.wait(std::chrono::seconds(5))) {
        state.SkipWithError("the chord was not heard within five seconds");
        return false;
    }
    const Clock::time_point heard{Clock::duration{first.at.load()}};
    const double seconds = std::chrono::duration<double>(heard - start).count();
    state.SetIterationTime(seconds);
    delays.push_back(1000 * seconds);
    return true;
}

// A loaded machine, or a null sink waking up, adds the odd long stall; the median is the
// figure a player feels.
void ReportDelays(benchmark::State& state, std::vector<double> delays) {
    if (delays.empty())
        return;
    std::sort(delays.begin(), delays.end());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["p90_ms"] = delays[delays.size() * 9 / 10];
}

// From PlayChordNotes (cascade 0) to string 6's first sample leaving the synthesiser into
// the audio stream, with the program's period size; PulseAudio then holds one more period.
void BM_ChordToAudioStream(benchmark::State& state) {
    FluidSynthEngine engine{BenchConfig()};
    if (!engine.ready()) {
        state.SkipWithError(engine.failure().c_str());
        return;
    }
    fluid_settings_setint(engine.settings(), "audio.period-size", kSynthPeriodSize);
    fluid_settings_setint(engine.settings(), "audio.periods", kSynthPeriods);
    fluid_settings_setstr(engine.settings(), "audio.driver", "pulseaudio");
    WatchedSynth watched;
    watched.engine = &engine;
    fluid_audio_driver_t* driver =
        new_fluid_audio_driver2(engine.settings(), WatchedSynth::Render, &watched);
    if (driver == nullptr) {
        state.SkipWithError("no PulseAudio server");
        return;
    }
    Playback playback;
    playback.output = std::make_unique<EngineOutput>(engine);
    std::vector<double> delays;
    // The first sound wakes a suspended sink, which can take a second or more.
    watched.first.arm();
    PlayChordNotes(playback, Settings{}, kOpenE);
    watched.first.wait(std::chrono::seconds(10));
    for (auto _ : state) {
        fluid_synth_all_sounds_off(engine.synth(), -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        if (!TimeChord(state, playback, watched.first, delays))
            break;
    }
    ReportDelays(state, delays);
    state.counters["period_ms"] = 1000.0 * kSynthPeriodSize / 44100;
    delete_fluid_audio_driver(driver);
}
BENCHMARK(BM_ChordToAudioStream)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

// From PlayChordNotes to string 6's first sample handed to the audio stream, through the
// program's own output: from a stream resting after silence (the stream opens first), and from
// a stream that plays.
void ChordThroughTheOutput(benchmark::State& state, bool fromRest) {
    // From rest, the stream rests soon after each chord; playing, it never rests meanwhile.
    const auto restDelay = fromRest ? std::chrono::milliseconds(100) : kAudioRestDelay;
    FirstSound first;
    auto owned = std::make_unique<FluidSynthMidiOut>(
        BenchConfig(), std::vector<std::string>{"pulseaudio"}, restDelay);
    FluidSynthMidiOut& output = *owned;
    output.setRenderObserver(
        [&first](fluid_synth_t*, std::span<const float> samples) { first.hear(samples); });
    const int result = output.open();
    if (result != midi_result::kNoError) {
        state.SkipWithError(output.errorText(result).c_str());
        return;
    }
    Playback playback;
    playback.output = std::move(owned);
    std::vector<double> delays;
    // The first sound wakes a suspended sink, which can take a second or more.
    PlayChordNotes(playback, Settings{}, kOpenE);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (auto _ : state) {
        SilenceNotes(playback);
        if (fromRest) {
            while (!output.resting())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        if (!TimeChord(state, playback, first, delays))
            break;
    }
    ReportDelays(state, delays);
    CloseMidiOutput(playback);
}

void BM_ChordFromRestingOutput(benchmark::State& state) {
    ChordThroughTheOutput(state, true);
}
BENCHMARK(BM_ChordFromRestingOutput)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

void BM_ChordFromPlayingOutput(benchmark::State& state) {
    ChordThroughTheOutput(state, false);
}
BENCHMARK(BM_ChordFromPlayingOutput)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

} // namespace
} // namespace fbs

BENCHMARK_MAIN();
