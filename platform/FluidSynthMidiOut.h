#pragma once

// The default MIDI output: the embedded synthesiser playing through PulseAudio (which also
// serves PipeWire desktops), or straight to ALSA when there is no sound server.

#include "core/sound/MidiOut.h"
#include "platform/FluidSynthEngine.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace fbs {

// Frames per audio period and periods per buffer: PulseAudio is asked for one period of
// latency (2.9 ms at 44.1 kHz), ALSA gets three (8.7 ms).
inline constexpr int kSynthPeriodSize = 128;
inline constexpr int kSynthPeriods = 3;

// When the sound server goes away the output stays open but falls silent, dropping what it is
// sent; a later message brings the same driver back once the server answers again.
class FluidSynthMidiOut final : public MidiOut {
public:
    // FluidSynth's audio driver names, tried in order; FluidSynth does not fall back itself.
    explicit FluidSynthMidiOut(FluidSynthConfig config = {},
                               std::vector<std::string> audioDrivers = {"pulseaudio", "alsa"});
    ~FluidSynthMidiOut() override;

    int open() override;
    void shortMessage(std::uint32_t word) override;
    void close() override;
    std::string errorText(int result) const override;

    // The driver that plays (or plays again once its server is back), and the soundfont; empty
    // while closed.
    const std::string& audioDriver() const { return audioDriver_; }
    std::filesystem::path soundFont() const;

private:
    int startAudio();
    void restartAudio();

    FluidSynthConfig config_;
    std::vector<std::string> audioDrivers_;
    std::unique_ptr<FluidSynthEngine> engine_;
    fluid_audio_driver_t* driver_ = nullptr; // none while a stopped one awaits its server
    FluidSynthDriverWatch driverWatch_;
    std::chrono::steady_clock::time_point nextAudioTry_;
    std::string audioDriver_;
    int lastResult_ = 0;
    std::string lastFailure_;
};

} // namespace fbs
