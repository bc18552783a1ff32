#include "platform/FluidSynthMidiOut.h"

#include "platform/MidiOutQuietAlsa.h"

namespace fbs {
namespace {

constexpr const char* kBusyMessage = "is used by another application";

// Between tries to bring back an audio driver whose sound server went away: each try is a
// refused connection of a millisecond or two, and a chord sent meanwhile costs one at most.
constexpr std::chrono::milliseconds kAudioRetryGap{200};

std::string WithoutTrailingNewline(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

fluid_audio_driver_t* NewAudioDriver(const FluidSynthEngine& engine, const std::string& name) {
    fluid_settings_setstr(engine.settings(), "audio.driver", name.c_str());
    return new_fluid_audio_driver(engine.settings(), engine.synth());
}

} // namespace

FluidSynthMidiOut::FluidSynthMidiOut(FluidSynthConfig config, std::vector<std::string> audioDrivers)
    : config_(std::move(config))
    , audioDrivers_(std::move(audioDrivers)) {}

FluidSynthMidiOut::~FluidSynthMidiOut() {
    close();
}

int FluidSynthMidiOut::open() {
    if (engine_ != nullptr) {
        return midi_result::kNoError;
    }
    FluidSynthLogCollector log;
    engine_ = std::make_unique<FluidSynthEngine>(config_);
    if (!engine_->ready()) {
        lastFailure_ = engine_->failure();
        engine_.reset();
        return lastResult_ = midi_result::kError;
    }
    fluid_settings_setint(engine_->settings(), "audio.period-size", kSynthPeriodSize);
    fluid_settings_setint(engine_->settings(), "audio.periods", kSynthPeriods);
    const int result = startAudio();
    if (result != midi_result::kNoError) {
        engine_.reset();
    }
    return lastResult_ = result;
}

int FluidSynthMidiOut::startAudio() {
    QuietAlsaLibrary quiet;
    FluidSynthLogCollector log;
    // A driver that stopped before this one started is not this output's concern.
    driverWatch_.forget();
    std::string failures;
    bool busy = false;
    for (const std::string& name : audioDrivers_) {
        driver_ = NewAudioDriver(*engine_, name);
        const std::string messages = WithoutTrailingNewline(log.take());
        if (driver_ != nullptr) {
            audioDriver_ = name;
            return midi_result::kNoError;
        }
        busy = busy || messages.find(kBusyMessage) != std::string::npos;
        failures.append("\n").append(name).append(": ").append(messages.empty() ? "not available"
                                                                                : messages);
    }
    lastFailure_ = (busy ? "The audio device is in use by another program."
                         : "No audio output could be opened.") +
                   failures;
    return busy ? midi_result::kAllocated : midi_result::kNoDriver;
}

// The stopped driver's thread has already ended, so deleting it does not wait. Only the driver
// that played is tried again: falling back to ALSA would take the card from the sound server
// when it comes back.
void FluidSynthMidiOut::restartAudio() {
    const auto now = std::chrono::steady_clock::now();
    if (now < nextAudioTry_) {
        return;
    }
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    driverWatch_.forget();
    QuietAlsaLibrary quiet;
    FluidSynthLogCollector log;
    driver_ = NewAudioDriver(*engine_, audioDriver_);
    if (driver_ == nullptr) {
        nextAudioTry_ = now + kAudioRetryGap;
    }
}

// Words sent while no driver plays are dropped rather than left to pile up in a synthesiser
// that nothing renders.
void FluidSynthMidiOut::shortMessage(std::uint32_t word) {
    if (engine_ == nullptr) {
        return;
    }
    if (driver_ == nullptr || driverWatch_.driverStopped()) {
        restartAudio();
    }
    if (driver_ != nullptr) {
        engine_->play(word);
    }
}

void FluidSynthMidiOut::close() {
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    engine_.reset();
    audioDriver_.clear();
}

std::string FluidSynthMidiOut::errorText(int result) const {
    if (result == lastResult_ && !lastFailure_.empty()) {
        return lastFailure_;
    }
    return MidiResultText(result);
}

std::filesystem::path FluidSynthMidiOut::soundFont() const {
    return engine_ ? engine_->soundFont() : std::filesystem::path();
}

} // namespace fbs
