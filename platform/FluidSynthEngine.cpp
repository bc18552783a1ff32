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

constexpr int kPolyphony = 64;

// What the PulseAudio driver logs, from its own thread, just before that thread ends.
constexpr std::string_view kPulseWriteFailed = "Error writing to PulseAudio connection";

// The messages go wherever the innermost collector living on the logging thread points, or
// to stderr; every living watch hears of a stopped driver. Collectors are per thread because
// the soundfont loads on one thread while the audio driver opens on another.
struct LogRoute {
    std::mutex mutex;
    std::vector<std::atomic<bool>*> stoppedFlags;
};

LogRoute& Route() {
    static LogRoute route;
    return route;
}

thread_local std::string* logTarget = nullptr;

void RouteLogMessage(int level, const char* message, void*) {
    LogRoute& route = Route();
    std::lock_guard lock(route.mutex);
    if (std::string_view(message).starts_with(kPulseWriteFailed)) {
        for (std::atomic<bool>* stopped : route.stoppedFlags) {
            *stopped = true;
        }
    }
    if (logTarget != nullptr) {
        logTarget->append(message).push_back('\n');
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

int AudioGroupsOf(const FluidSynthConfig& config) {
    return std::max(1, config.audioGroups);
}

std::vector<std::filesystem::path> SoundFontCandidates(const FluidSynthConfig& config,
                                                       fluid_settings_t* settings) {
    return SoundFontSearchOrder({config.soundFont,
                                 config.searchFluidDefault ? FluidDefaultSoundFont(settings) : "",
                                 config.soundFontFolders});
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

void SetAudioFormat(fluid_settings_t* settings, const FluidSynthConfig& config) {
    const int groups = AudioGroupsOf(config);
    fluid_settings_setnum(settings, "synth.sample-rate", config.sampleRate);
    fluid_settings_setint(settings, "synth.audio-channels", groups);
    fluid_settings_setint(settings, "synth.audio-groups", groups);
}

bool SoundFontLikelyLoads(const FluidSynthConfig& config, fluid_settings_t* settings) {
    const std::vector<std::filesystem::path> candidates = SoundFontCandidates(config, settings);
    return std::any_of(candidates.begin(), candidates.end(), [](const auto& candidate) {
        return fluid_is_soundfont(candidate.c_str()) != 0;
    });
}

FluidSynthEngine::FluidSynthEngine(const FluidSynthConfig& config)
    : audioGroups_(AudioGroupsOf(config)) {
    InstallLogRoute();
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) {
        failure_ = "FluidSynth could not create its settings.";
        return;
    }
    SetAudioFormat(settings_, config);
    // A full GM soundfont holds over a hundred megabytes of samples and the program plays one
    // patch at a time: loading each preset's samples when a channel selects it keeps start-up
    // and memory small (FluidR3_GM: about 1 s and 170 MB read whole, 0.2 s and 45 MB this way).
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    // Six strings a chord, a few chords ringing into each other: 64 voices leave room for
    // layered patches and spare about 2 MB that FluidSynth's default of 256 keeps allocated.
    fluid_settings_setint(settings_, "synth.polyphony", kPolyphony);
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
    const std::vector<std::filesystem::path> candidates = SoundFontCandidates(config, settings_);
    std::string refused;
    for (const auto& candidate : candidates) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error)) {
            continue;
        }
        // Every chord and tuner note selects its patch first, so no channel is given a preset
        // here: the piano and drum kit that would go to all of them keep their samples on
        // disk (about 16 MB with FluidR3_GM).
        if (fluid_synth_sfload(synth_, candidate.c_str(), 0) != FLUID_FAILED) {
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
    previous_ = std::exchange(logTarget, &messages_);
}

FluidSynthLogCollector::~FluidSynthLogCollector() {
    logTarget = previous_;
}

std::string FluidSynthLogCollector::take() {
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
