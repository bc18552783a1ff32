#pragma once

// The default MIDI output: the embedded synthesiser playing through PulseAudio (which also
// serves PipeWire desktops), or straight to ALSA when there is no sound server.

#include "core/sound/MidiOut.h"
#include "platform/FluidSynthEngine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace fbs {

// Frames per audio period and periods per buffer: PulseAudio is asked for one period of
// latency (2.9 ms at 44.1 kHz), ALSA gets three (8.7 ms).
inline constexpr int kSynthPeriodSize = 128;
inline constexpr int kSynthPeriods = 3;

// How long the synthesiser must have been silent before its audio stream is closed. A player
// stepping through the alternatives and playing each one pauses for a second or two between
// chords, and keeping the stream open across such pauses spares those chords the few
// milliseconds of opening it again; three seconds of silence means the player has turned to
// the guitar, and the stream then stops waking the machine 340 times a second for silence.
inline constexpr std::chrono::milliseconds kAudioRestDelay{3000};

// When the sound server goes away the output stays open but falls silent, dropping what it is
// sent; a later message brings the same driver back once the server answers again.
//
// Silence costs nothing: once nothing has been heard for the rest delay, the audio stream is
// closed while the synthesiser keeps its soundfont and every channel's state. Words that start
// no sound (note-offs, controllers, program changes) go on reaching the synthesiser meanwhile,
// and the next note-on opens the stream again before it is played.
class FluidSynthMidiOut final : public MidiOut {
public:
    // Sees every period the audio driver renders, on the audio thread, with the synthesiser
    // that rendered it and the left channel's samples. For tests and benchmarks.
    using RenderObserver = std::function<void(fluid_synth_t*, std::span<const float>)>;

    // FluidSynth's audio driver names, tried in order; FluidSynth does not fall back itself.
    explicit FluidSynthMidiOut(FluidSynthConfig config = {},
                               std::vector<std::string> audioDrivers = {"pulseaudio", "alsa"},
                               std::chrono::milliseconds restDelay = kAudioRestDelay);
    ~FluidSynthMidiOut() override;

    void prepare() override;
    int open() override;
    void shortMessage(std::uint32_t word) override;
    void close() override;
    std::string errorText(int result) const override;

    // The driver that plays (or plays again once its server is back), and the soundfont; empty
    // while closed.
    const std::string& audioDriver() const { return audioDriver_; }
    std::filesystem::path soundFont() const;

    // True while the synthesiser is open but its audio stream rests.
    bool resting() const;
    // Set before open(); an empty observer removes it.
    void setRenderObserver(RenderObserver observer) { renderObserver_ = std::move(observer); }

private:
    static int renderPeriod(void* self, int frames, int effectCount, float* effects[],
                            int outputCount, float* outputs[]);
    static std::unique_ptr<FluidSynthEngine> loadEngine(const FluidSynthConfig& config);
    static bool isAudible(float* outputs[], int outputCount, int frames);
    fluid_audio_driver_t* newAudioDriver(const std::string& name);
    int startAudio();
    void restartAudio();
    void stopDriver();
    void wakeFromRest(std::uint32_t word);
    void soundSent(bool streamOpened);
    void watchForRest();
    void stopRestWatch();

    FluidSynthConfig config_;
    std::vector<std::string> audioDrivers_;
    std::chrono::milliseconds restDelay_;
    RenderObserver renderObserver_;
    std::future<std::unique_ptr<FluidSynthEngine>> loading_; // after prepare(), until open()
    std::unique_ptr<FluidSynthEngine> engine_;
    // The UI thread sends words while the rest watch may close the stream.
    mutable std::mutex mutex_;
    std::condition_variable wordSent_;
    std::chrono::steady_clock::time_point lastSound_; // a word was sent or a sound was heard
    // When the audio thread last rendered a period anyone could hear.
    std::atomic<std::chrono::steady_clock::rep> lastAudible_{0};
    bool resting_ = false;
    bool closing_ = false;
    std::thread restWatch_;
    fluid_audio_driver_t* driver_ = nullptr; // none while resting or awaiting a lost server
    FluidSynthDriverWatch driverWatch_;
    std::chrono::steady_clock::time_point nextAudioTry_;
    std::string audioDriver_;
    int lastResult_ = 0;
    std::string lastFailure_;
};

} // namespace fbs
