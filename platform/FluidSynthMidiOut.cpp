#include "platform/FluidSynthMidiOut.h"

#include "platform/MidiOutQuietAlsa.h"

#include <algorithm>
#include <cmath>

namespace fbs {
namespace {

constexpr const char* kBusyMessage = "is used by another application";

// Between tries to bring back an audio driver whose sound server went away: each try is a
// refused connection of a millisecond or two, and a chord sent meanwhile costs one at most.
constexpr std::chrono::milliseconds kAudioRetryGap{200};

// 80 dB below full scale: under the noise of any room a guitar is played in. A plucked string
// left ringing fades below it within seconds, though the synthesiser may keep its voice far
// longer.
constexpr float kAudibleLevel = 1e-4f;

using Clock = std::chrono::steady_clock;

std::string WithoutTrailingNewline(std::string text) {
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

// Only a note-on with a velocity makes a sound; every other word just changes the state the
// synthesiser keeps.
bool StartsSound(std::uint32_t word) {
    const ShortMessage message = DecodeShortMessage(word);
    return message.kind() == 0x90 && message.data2 != 0;
}

} // namespace

FluidSynthMidiOut::FluidSynthMidiOut(FluidSynthConfig config, std::vector<std::string> audioDrivers,
                                     std::chrono::milliseconds restDelay)
    : config_(std::move(config))
    , audioDrivers_(std::move(audioDrivers))
    , restDelay_(restDelay) {}

FluidSynthMidiOut::~FluidSynthMidiOut() {
    close();
}

// FluidSynth's messages while it loads stay off the terminal. The loading thread's collector is
// the only one alive until open() has taken the engine: nothing else of the output runs
// meanwhile.
std::unique_ptr<FluidSynthEngine> FluidSynthMidiOut::loadEngine(const FluidSynthConfig& config) {
    FluidSynthLogCollector log;
    return std::make_unique<FluidSynthEngine>(config);
}

void FluidSynthMidiOut::prepare() {
    if (engine_ == nullptr && !loading_.valid()) {
        loading_ =
            std::async(std::launch::async, [config = config_] { return loadEngine(config); });
    }
}

int FluidSynthMidiOut::open() {
    if (engine_ != nullptr) {
        return midi_result::kNoError;
    }
    engine_ = loading_.valid() ? loading_.get() : loadEngine(config_);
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
        return lastResult_ = result;
    }
    lastSound_ = Clock::now();
    closing_ = false;
    resting_ = false;
    restWatch_ = std::thread([this] { watchForRest(); });
    return lastResult_ = result;
}

fluid_audio_driver_t* FluidSynthMidiOut::newAudioDriver(const std::string& name) {
    fluid_settings_setstr(engine_->settings(), "audio.driver", name.c_str());
    return new_fluid_audio_driver2(engine_->settings(), &FluidSynthMidiOut::renderPeriod, this);
}

// One period, rendered as FluidSynth's own drivers render it: reverb and chorus are mixed into
// the two outputs.
int FluidSynthMidiOut::renderPeriod(void* data, int frames, int, float*[], int outputCount,
                                    float* outputs[]) {
    auto* self = static_cast<FluidSynthMidiOut*>(data);
    for (int output = 0; output < outputCount; ++output) {
        std::fill_n(outputs[output], frames, 0.0f);
    }
    fluid_synth_t* synth = self->engine_->synth();
    const int result =
        fluid_synth_process(synth, frames, outputCount, outputs, outputCount, outputs);
    if (self->isAudible(outputs, outputCount, frames)) {
        self->lastAudible_.store(Clock::now().time_since_epoch().count(),
                                 std::memory_order_relaxed);
    }
    if (self->renderObserver_ && outputCount > 0) {
        self->renderObserver_(synth,
                              std::span<const float>(outputs[0], static_cast<std::size_t>(frames)));
    }
    return result;
}

int FluidSynthMidiOut::startAudio() {
    QuietAlsaLibrary quiet;
    FluidSynthLogCollector log;
    // A driver that stopped before this one started is not this output's concern.
    driverWatch_.forget();
    std::string failures;
    bool busy = false;
    for (const std::string& name : audioDrivers_) {
        driver_ = newAudioDriver(name);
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
    stopDriver();
    driverWatch_.forget();
    QuietAlsaLibrary quiet;
    FluidSynthLogCollector log;
    driver_ = newAudioDriver(audioDriver_);
    if (driver_ == nullptr) {
        nextAudioTry_ = now + kAudioRetryGap;
    }
}

bool FluidSynthMidiOut::isAudible(float* outputs[], int outputCount, int frames) {
    for (int output = 0; output < outputCount; ++output) {
        const float* samples = outputs[output];
        if (std::any_of(samples, samples + frames,
                        [](float sample) { return std::fabs(sample) >= kAudibleLevel; })) {
            return true;
        }
    }
    return false;
}

void FluidSynthMidiOut::stopDriver() {
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
}

// Words sent while no driver plays because its server went away are dropped rather than left
// to pile up in a synthesiser that nothing renders. While the stream rests nothing sounds, so
// the words that start no sound are kept by the synthesiser as they come.
void FluidSynthMidiOut::shortMessage(std::uint32_t word) {
    std::lock_guard lock(mutex_);
    if (engine_ == nullptr) {
        return;
    }
    if (resting_) {
        wakeFromRest(word);
        return;
    }
    const bool wasSilent = driver_ == nullptr;
    if (driver_ == nullptr || driverWatch_.driverStopped()) {
        restartAudio();
    }
    if (driver_ == nullptr) {
        return;
    }
    engine_->play(word);
    soundSent(wasSilent);
}

// The word goes in before the stream opens, so that the stream's first period sounds it.
void FluidSynthMidiOut::wakeFromRest(std::uint32_t word) {
    engine_->play(word);
    if (!StartsSound(word)) {
        return;
    }
    resting_ = false;
    restartAudio();
    if (driver_ == nullptr) {
        // The server went away while the stream rested: nothing played meanwhile may sound
        // once it is back.
        fluid_synth_all_sounds_off(engine_->synth(), -1);
        return;
    }
    soundSent(true);
}

void FluidSynthMidiOut::soundSent(bool streamOpened) {
    lastSound_ = Clock::now();
    if (streamOpened) {
        wordSent_.notify_one();
    }
}

// Runs on its own thread while the output is open, and sleeps unless a stream plays.
void FluidSynthMidiOut::watchForRest() {
    std::unique_lock lock(mutex_);
    while (!closing_) {
        if (driver_ == nullptr) {
            wordSent_.wait(lock);
            continue;
        }
        const Clock::time_point heard{
            Clock::duration{lastAudible_.load(std::memory_order_relaxed)}};
        lastSound_ = std::max(lastSound_, heard);
        if (Clock::now() - lastSound_ < restDelay_) {
            wordSent_.wait_until(lock, lastSound_ + restDelay_);
            continue;
        }
        stopDriver();
        resting_ = true;
    }
}

void FluidSynthMidiOut::stopRestWatch() {
    if (!restWatch_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wordSent_.notify_one();
    restWatch_.join();
}

void FluidSynthMidiOut::close() {
    stopRestWatch();
    std::lock_guard lock(mutex_);
    stopDriver();
    engine_.reset();
    audioDriver_.clear();
    resting_ = false;
}

bool FluidSynthMidiOut::resting() const {
    std::lock_guard lock(mutex_);
    return resting_;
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
