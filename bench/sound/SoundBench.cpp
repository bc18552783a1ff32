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

// Renders for the audio driver, as FluidSynthMidiOut's driver does, and notes when the first
// sound of a chord has been handed to the audio stream.
struct WatchedSynth {
    static int Render(void* data, int frames, int, float*[], int outputs, float* out[]) {
        auto* self = static_cast<WatchedSynth*>(data);
        // fluid_synth_process adds to what the buffers hold.
        for (int output = 0; output < outputs; ++output) {
            std::fill_n(out[output], frames, 0.0f);
        }
        const int result =
            fluid_synth_process(self->engine->synth(), frames, 0, nullptr, outputs, out);
        if (self->armed.load()) {
            for (int k = 0; k < frames; ++k) {
                if (std::fabs(out[0][k]) > 1e-4f) {
                    self->firstSound.store(Clock::now().time_since_epoch().count());
                    self->armed.store(false);
                    break;
                }
            }
        }
        return result;
    }

    FluidSynthEngine* engine = nullptr;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> firstSound{0};
};

bool WaitForSound(const WatchedSynth& watched, Clock::duration patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    while (watched.firstSound.load() == 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return watched.firstSound.load() != 0;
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
    Settings settings;
    Playback playback;
    playback.output = std::make_unique<EngineOutput>(engine);
    std::vector<double> delays;
    // The first sound wakes a suspended sink, which can take a second or more.
    watched.armed.store(true);
    PlayChordNotes(playback, settings, kOpenE);
    WaitForSound(watched, std::chrono::seconds(10));
    for (auto _ : state) {
        fluid_synth_all_sounds_off(engine.synth(), -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        watched.firstSound.store(0);
        watched.armed.store(true);
        const Clock::time_point start = Clock::now();
        PlayChordNotes(playback, settings, kOpenE);
        if (!WaitForSound(watched, std::chrono::seconds(5))) {
            state.SkipWithError("the chord was not heard within five seconds");
            break;
        }
        const Clock::time_point heard{Clock::duration{watched.firstSound.load()}};
        const double seconds = std::chrono::duration<double>(heard - start).count();
        state.SetIterationTime(seconds);
        delays.push_back(1000 * seconds);
    }
    // A loaded machine, or a null sink waking up, adds the odd long stall; the median is the
    // figure a player feels.
    if (!delays.empty()) {
        std::sort(delays.begin(), delays.end());
        state.counters["median_ms"] = delays[delays.size() / 2];
        state.counters["p90_ms"] = delays[delays.size() * 9 / 10];
    }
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
    FluidSynthMidiOut* output = nullptr;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> firstSound{0};
    auto owned = std::make_unique<FluidSynthMidiOut>(
        BenchConfig(), std::vector<std::string>{"pulseaudio"}, restDelay);
    output = owned.get();
    output->setRenderObserver([&](fluid_synth_t*, std::span<const float> samples) {
        if (!armed.load())
            return;
        if (std::any_of(samples.begin(), samples.end(),
                        [](float sample) { return std::fabs(sample) > 1e-4f; })) {
            firstSound.store(Clock::now().time_since_epoch().count());
            armed.store(false);
        }
    });
    const int result = output->open();
    if (result != midi_result::kNoError) {
        state.SkipWithError(output->errorText(result).c_str());
        return;
    }
    Settings settings;
    Playback playback;
    playback.output = std::move(owned);
    std::vector<double> delays;
    // The first sound wakes a suspended sink, which can take a second or more.
    PlayChordNotes(playback, settings, kOpenE);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (auto _ : state) {
        SilenceNotes(playback);
        if (fromRest) {
            while (!output->resting())
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        firstSound.store(0);
        armed.store(true);
        const Clock::time_point start = Clock::now();
        PlayChordNotes(playback, settings, kOpenE);
        const Clock::time_point deadline = start + std::chrono::seconds(5);
        while (firstSound.load() == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (firstSound.load() == 0) {
            state.SkipWithError("the chord was not heard within five seconds");
            break;
        }
        const Clock::time_point heard{Clock::duration{firstSound.load()}};
        const double seconds = std::chrono::duration<double>(heard - start).count();
        state.SetIterationTime(seconds);
        delays.push_back(1000 * seconds);
    }
    if (!delays.empty()) {
        std::sort(delays.begin(), delays.end());
        state.counters["median_ms"] = delays[delays.size() / 2];
        state.counters["p90_ms"] = delays[delays.size() * 9 / 10];
    }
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
