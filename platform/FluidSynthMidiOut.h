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
// Prepared, the output loads its soundfont on a thread of its own and open() starts the audio
// stream without waiting for it (unless no soundfont could load at all, which open() then
// reports as before); what is sent meanwhile is kept and played once the soundfont is in.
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
    void setLateFailureHandler(LateFailure handler) override;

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
    std::unique_ptr<FluidSynthEngine> engineForOpen();
    std::unique_ptr<FluidSynthEngine> awaitLoadedEngine();
    int refuseEngine(const FluidSynthEngine& engine);
    void adoptEngine(std::unique_ptr<FluidSynthEngine> engine);
    void install(std::unique_ptr<FluidSynthEngine> engine);
    void reportLateFailure(std::unique_lock<std::mutex>& lock);
    void deliver(std::uint32_t word);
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
    std::future<void> loading_; // after prepare(), until the soundfont is in or close()
    // The UI thread sends words while the rest watch may close the stream and the loading
    // thread may hand over the synthesiser.
    mutable std::mutex mutex_;
    std::unique_ptr<FluidSynthEngine> loaded_;   // loaded before open() took it
    std::unique_ptr<FluidSynthEngine> engine_;   // the one that plays
    std::atomic<fluid_synth_t*> synth_{nullptr}; // engine_'s, for the audio thread
    bool opened_ = false;
    bool awaitingEngine_ = false;             // open, the soundfont still loading
    std::vector<std::uint32_t> waitingWords_; // sent while awaiting it, in order
    LateFailure lateFailure_;
    bool failedLate_ = false;
    // The audio driver's own settings, so that it can start before the synthesiser exists.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> driverSettings_{
        nullptr, delete_fluid_settings};
    std::condition_variable wordSent_;
    std::chrono::steady_clock::time_point lastSound_; // a word was sent or a sound was heard
    // When the audio thread last rendered a period anyone could hear.
    std::atomic<std::chrono::steady_clock::rep> lastAudible_{0};
    // Periods the synthesiser has rendered, and how many it had when the last note was sent.
    std::atomic<std::uint64_t> periodsRendered_{0};
    std::uint64_t periodsAtLastSound_ = 0;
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
