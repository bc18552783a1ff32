#pragma once

// The default MIDI output: the embedded synthesiser playing through PulseAudio (which also
// serves PipeWire desktops), or straight to ALSA when there is no sound server.

#include "platform/FluidSynthEngine.h"
#include "platform/MidiOut.h"

#include <memory>
#include <string>
#include <vector>

namespace fbs {

// Frames per audio period and periods per buffer: PulseAudio is asked for one period of
// latency (2.9 ms at 44.1 kHz), ALSA gets three (8.7 ms).
inline constexpr int kSynthPeriodSize = 128;
inline constexpr int kSynthPeriods = 3;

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

    // The driver that plays, and the soundfont; empty while closed.
    const std::string& audioDriver() const { return audioDriver_; }
    std::filesystem::path soundFont() const;

private:
    int startAudio();

    FluidSynthConfig config_;
    std::vector<std::string> audioDrivers_;
    std::unique_ptr<FluidSynthEngine> engine_;
    fluid_audio_driver_t* driver_ = nullptr;
    std::string audioDriver_;
    int lastResult_ = 0;
    std::string lastFailure_;
};

} // namespace fbs
