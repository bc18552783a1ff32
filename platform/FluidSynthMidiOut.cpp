#include "platform/FluidSynthMidiOut.h"

#include "platform/MidiOutQuietAlsa.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

// FluidSynth's messages while it loads stay off the terminal.
std::unique_ptr<FluidSynthEngine> FluidSynthMidiOut::loadEngine(const FluidSynthConfig& config) {
    FluidSynthLogCollector log;
    return std::make_unique<FluidSynthEngine>(config);
}

void FluidSynthMidiOut::prepare() {
    if (!opened_ && !loading_.valid()) {
        loading_ = std::async(std::launch::async, [this] { adoptEngine(loadEngine(config_)); });
    }
}

// The device is opened, and so its failures reported, before the soundfont is in: a busy or
// missing audio device still ends or silences the program before its windows show, while
// the soundfont goes on loading behind them.
int FluidSynthMidiOut::open() {
    if (opened_) {
        return midi_result::kNoError;
    }
    driverSettings_.reset(new_fluid_settings());
    SetAudioFormat(driverSettings_.get(), config_);
    fluid_settings_setint(driverSettings_.get(), "audio.period-size", kSynthPeriodSize);
    fluid_settings_setint(driverSettings_.get(), "audio.periods", kSynthPeriods);
    std::unique_ptr<FluidSynthEngine> engine = engineForOpen();
    if (engine != nullptr && !engine->ready()) {
        return refuseEngine(*engine);
    }
    const int result = startAudio();
    if (result != midi_result::kNoError) {
        // No soundfont outranks no audio, as when the soundfont was in before the device.
        engine = engine ? std::move(engine) : awaitLoadedEngine();
        return engine->ready() ? lastResult_ = result : refuseEngine(*engine);
    }
    std::unique_lock lock(mutex_);
    engine = engine ? std::move(engine) : std::move(loaded_);
    if (engine != nullptr && !engine->ready()) {
        stopDriver();
        return refuseEngine(*engine);
    }
    if (engine != nullptr) {
        install(std::move(engine));
    }
    awaitingEngine_ = engine_ == nullptr;
    opened_ = true;
    lastSound_ = Clock::now();
    closing_ = false;
    resting_ = false;
    lastResult_ = result;
    lock.unlock();
    restWatch_ = std::thread([this] { watchForRest(); });
    return result;
}

// The synthesiser when it is loaded, or loads it here when nobody prepared it; nothing while a
// soundfont that looks usable is still loading.
std::unique_ptr<FluidSynthEngine> FluidSynthMidiOut::engineForOpen() {
    if (!loading_.valid()) {
        return loadEngine(config_);
    }
    const bool loaded = loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (loaded || !SoundFontLikelyLoads(config_, driverSettings_.get())) {
        return awaitLoadedEngine();
    }
    return nullptr;
}

std::unique_ptr<FluidSynthEngine> FluidSynthMidiOut::awaitLoadedEngine() {
    loading_.get();
    std::lock_guard lock(mutex_);
    return std::move(loaded_);
}

int FluidSynthMidiOut::refuseEngine(const FluidSynthEngine& engine) {
    lastFailure_ = engine.failure();
    driverSettings_.reset();
    return lastResult_ = midi_result::kError;
}

// On the loading thread: the synthesiser goes to open() when it comes first, else it starts
// playing what was sent meanwhile.
void FluidSynthMidiOut::adoptEngine(std::unique_ptr<FluidSynthEngine> engine) {
    std::unique_lock lock(mutex_);
    if (!awaitingEngine_) {
        loaded_ = std::move(engine);
        return;
    }
    awaitingEngine_ = false;
    const std::vector<std::uint32_t> words = std::exchange(waitingWords_, {});
    if (!engine->ready()) {
        lastResult_ = midi_result::kError;
        lastFailure_ = engine->failure();
        failedLate_ = true;
        reportLateFailure(lock);
        return;
    }
    install(std::move(engine));
    for (const std::uint32_t word : words) {
        deliver(word);
    }
}

void FluidSynthMidiOut::install(std::unique_ptr<FluidSynthEngine> engine) {
    engine_ = std::move(engine);
    synth_.store(engine_->synth(), std::memory_order_release);
}

void FluidSynthMidiOut::setLateFailureHandler(LateFailure handler) {
    std::unique_lock lock(mutex_);
    lateFailure_ = std::move(handler);
    if (failedLate_) {
        reportLateFailure(lock);
    }
}

// Told outside the lock: the handler may send words or close the output.
void FluidSynthMidiOut::reportLateFailure(std::unique_lock<std::mutex>& lock) {
    if (!lateFailure_) {
        return;
    }
    const LateFailure report = lateFailure_;
    const int result = lastResult_;
    const std::string reason = lastFailure_;
    lock.unlock();
    report(result, reason);
}

fluid_audio_driver_t* FluidSynthMidiOut::newAudioDriver(const std::string& name) {
    fluid_settings_setstr(driverSettings_.get(), "audio.driver", name.c_str());
    return new_fluid_audio_driver2(driverSettings_.get(), &FluidSynthMidiOut::renderPeriod, this);
}

// One period, rendered as FluidSynth's own drivers render it: reverb and chorus are mixed into
// the two outputs. Silence while the soundfont is still loading.
int FluidSynthMidiOut::renderPeriod(void* data, int frames, int, float*[], int outputCount,
                                    float* outputs[]) {
    auto* self = static_cast<FluidSynthMidiOut*>(data);
    for (int output = 0; output < outputCount; ++output) {
        std::fill_n(outputs[output], frames, 0.0f);
    }
    fluid_synth_t* synth = self->synth_.load(std::memory_order_acquire);
    if (synth == nullptr) {
        return FLUID_OK;
    }
    const int result =
        fluid_synth_process(synth, frames, outputCount, outputs, outputCount, outputs);
    self->periodsRendered_.fetch_add(1, std::memory_order_relaxed);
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
    if (awaitingEngine_) {
        waitingWords_.push_back(word);
        return;
    }
    if (engine_ != nullptr) {
        deliver(word);
    }
}

void FluidSynthMidiOut::deliver(std::uint32_t word) {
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
    periodsAtLastSound_ = periodsRendered_.load(std::memory_order_relaxed);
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
        // A stream the sound server holds back has not played the last note yet; closing it
        // now would lose that note.
        if (periodsRendered_.load(std::memory_order_relaxed) == periodsAtLastSound_) {
            wordSent_.wait_for(lock, restDelay_);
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
    if (loading_.valid()) {
        loading_.get();
    }
    stopRestWatch();
    std::lock_guard lock(mutex_);
    stopDriver();
    synth_.store(nullptr, std::memory_order_release);
    engine_.reset();
    loaded_.reset();
    driverSettings_.reset();
    opened_ = false;
    waitingWords_.clear();
    failedLate_ = false;
    audioDriver_.clear();
    resting_ = false;
}

bool FluidSynthMidiOut::resting() const {
    std::lock_guard lock(mutex_);
    return resting_;
}

// The loading thread records a late failure while the window may be asking for its text.
std::string FluidSynthMidiOut::errorText(int result) const {
    std::lock_guard lock(mutex_);
    if (result == lastResult_ && !lastFailure_.empty()) {
        return lastFailure_;
    }
    return MidiResultText(result);
}

std::filesystem::path FluidSynthMidiOut::soundFont() const {
    std::lock_guard lock(mutex_);
    return engine_ ? engine_->soundFont() : std::filesystem::path();
}

} // namespace fbs
