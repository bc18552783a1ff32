#include "platform/FluidSynthEngine.h"

#include "core/sound/MidiOut.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

namespace fbs {
namespace {

// What the PulseAudio driver logs, from its own thread, just before that thread ends.
constexpr std::string_view kPulseWriteFailed = "Error writing to PulseAudio connection";

// The messages go wherever the innermost living collector points, or to stderr; every living
// watch hears of a stopped driver.
struct LogRoute {
    std::mutex mutex;
    std::string* target = nullptr;
    std::vector<std::atomic<bool>*> stoppedFlags;
};

LogRoute& Route() {
    static LogRoute route;
    return route;
}

void RouteLogMessage(int level, const char* message, void*) {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    if (std::string_view(message).starts_with(kPulseWriteFailed)) {
        for (std::atomic<bool>* stopped : route.stoppedFlags) {
            *stopped = true;
        }
    }
    if (route.target != nullptr) {
        route.target->append(message).push_back('\n');
    } else if (level <= FLUID_ERR) {
        std::fprintf(stderr, "fluidsynth: %s\n", message);
    }
}

void InstallLogRoute() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN}) {
            fluid_set_log_function(level, RouteLogMessage, nullptr);
        }
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

bool IsSoundFontFile(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    std::error_code error;
    return (extension == ".sf2" || extension == ".sf3") &&
           std::filesystem::is_regular_file(path, error);
}

std::vector<std::filesystem::path> SoundFontsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsSoundFontFile(entry.path())) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Two names for one file (the default-GM links) count once, under the first name met.
class UniqueFiles {
public:
    void add(const std::filesystem::path& path) {
        if (path.empty()) {
            return;
        }
        std::error_code error;
        std::filesystem::path identity = std::filesystem::weakly_canonical(path, error);
        if (error) {
            identity = path;
        }
        if (seen_.insert(identity).second) {
            paths.push_back(path);
        }
    }

    std::vector<std::filesystem::path> paths;

private:
    std::set<std::filesystem::path> seen_;
};

std::string FluidDefaultSoundFont(fluid_settings_t* settings) {
    char* path = nullptr;
    if (fluid_settings_getstr_default(settings, "synth.default-soundfont", &path) == FLUID_OK &&
        path != nullptr) {
        return path;
    }
    return {};
}

} // namespace

std::vector<std::filesystem::path> SoundFontSearchOrder(const SoundFontPlaces& places) {
    UniqueFiles order;
    order.add(places.named);
    order.add(places.fluidDefault);
    for (const auto& folder : places.folders) {
        for (const char* name : {"default-GM.sf3", "default-GM.sf2"}) {
            if (IsSoundFontFile(folder / name)) {
                order.add(folder / name);
            }
        }
    }
    for (const auto& folder : places.folders) {
        for (const auto& path : SoundFontsIn(folder)) {
            order.add(path);
        }
    }
    return order.paths;
}

FluidSynthEngine::FluidSynthEngine(const FluidSynthConfig& config)
    : audioGroups_(std::max(1, config.audioGroups)) {
    InstallLogRoute();
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) {
        failure_ = "FluidSynth could not create its settings.";
        return;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", config.sampleRate);
    fluid_settings_setint(settings_, "synth.audio-channels", audioGroups_);
    fluid_settings_setint(settings_, "synth.audio-groups", audioGroups_);
    // A full GM soundfont holds over a hundred megabytes of samples and the program plays one
    // patch at a time: loading each preset's samples when a channel selects it keeps start-up
    // and memory small (FluidR3_GM: about 1 s and 170 MB read whole, 0.2 s and 45 MB this way).
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        failure_ = "FluidSynth could not create a synthesiser.";
        return;
    }
    loadSoundFont(config);
}

FluidSynthEngine::~FluidSynthEngine() {
    if (synth_ != nullptr) {
        delete_fluid_synth(synth_);
    }
    if (settings_ != nullptr) {
        delete_fluid_settings(settings_);
    }
}

void FluidSynthEngine::loadSoundFont(const FluidSynthConfig& config) {
    const std::vector<std::filesystem::path> candidates = SoundFontSearchOrder(
        {config.soundFont, config.searchFluidDefault ? FluidDefaultSoundFont(settings_) : "",
         config.soundFontFolders});
    std::string refused;
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            continue;
        }
        if (fluid_synth_sfload(synth_, candidate.c_str(), 1) != FLUID_FAILED) {
            soundFont_ = candidate;
            if (candidate != config.soundFont && !config.soundFont.empty()) {
                std::fprintf(stderr,
                             "Fretboardsmith: the soundfont %s cannot be used; playing %s\n",
                             config.soundFont.c_str(), candidate.c_str());
            }
            return;
        }
        refused.append("\n").append(candidate.string());
    }
    failure_ = "No General MIDI soundfont could be loaded. Install the package "
               "timgm6mb-soundfont or fluid-soundfont-gm, or name a soundfont with --soundfont.";
    if (!refused.empty()) {
        failure_ += "\nDamaged or unreadable:" + refused;
    }
}

void FluidSynthEngine::play(std::uint32_t word) {
    if (!ready()) {
        return;
    }
    const ShortMessage message = DecodeShortMessage(word);
    const int channel = message.channel();
    const int data1 = message.data1;
    const int data2 = message.data2;
    switch (message.kind()) {
    case 0x80:
        fluid_synth_noteoff(synth_, channel, data1);
        break;
    case 0x90:
        if (data2 == 0) {
            fluid_synth_noteoff(synth_, channel, data1);
        } else {
            fluid_synth_noteon(synth_, channel, data1, data2);
        }
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth_, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth_, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth_, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, data1 + 128 * data2);
        break;
    default:
        if (message.status == 0xFF) {
            fluid_synth_system_reset(synth_);
        }
        break;
    }
}

void FluidSynthEngine::render(int frames, std::vector<std::vector<float>>& outputs) {
    outputs.resize(static_cast<std::size_t>(2 * audioGroups_));
    std::vector<float*> pointers;
    for (auto& output : outputs) {
        output.assign(static_cast<std::size_t>(std::max(0, frames)), 0.0f);
        pointers.push_back(output.data());
    }
    if (ready() && frames > 0) {
        fluid_synth_process(synth_, frames, 0, nullptr, static_cast<int>(pointers.size()),
                            pointers.data());
    }
}

FluidSynthLogCollector::FluidSynthLogCollector() {
    InstallLogRoute();
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    previous_ = route.target;
    route.target = &messages_;
}

FluidSynthLogCollector::~FluidSynthLogCollector() {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    route.target = previous_;
}

std::string FluidSynthLogCollector::take() {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    return std::exchange(messages_, {});
}

FluidSynthDriverWatch::FluidSynthDriverWatch() {
    InstallLogRoute();
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    route.stoppedFlags.push_back(&stopped_);
}

FluidSynthDriverWatch::~FluidSynthDriverWatch() {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    std::erase(route.stoppedFlags, &stopped_);
}

} // namespace fbs
