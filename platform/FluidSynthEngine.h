#pragma once

// The embedded General MIDI synthesiser: FluidSynth with the system's GM soundfont. The MIDI
// output plays through it with an audio driver; tests and the benchmark render it offline.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fluidsynth.h>
#include <string>
#include <vector>

namespace fbs {

inline const std::vector<std::filesystem::path> kSystemSoundFontFolders{"/usr/share/sounds/sf3",
                                                                        "/usr/share/sounds/sf2"};

struct SoundFontPlaces {
    std::filesystem::path named;        // given by the user; tried first
    std::filesystem::path fluidDefault; // FluidSynth's own "synth.default-soundfont"
    std::vector<std::filesystem::path> folders = kSystemSoundFontFolders;
};

// Where to look for a soundfont, best first, without repeats: the named one, FluidSynth's
// default, each folder's default-GM.sf3 and default-GM.sf2, then the other soundfonts of the
// folders in name order. Only the named and default paths may be missing files.
std::vector<std::filesystem::path> SoundFontSearchOrder(const SoundFontPlaces& places);

struct FluidSynthConfig {
    std::filesystem::path soundFont; // empty: search the system's soundfonts
    std::vector<std::filesystem::path> soundFontFolders = kSystemSoundFontFolders;
    bool searchFluidDefault = true; // tests turn it off to search their own folders only
    double sampleRate = 44100;
    // More than one: each MIDI channel's voices go to stereo pair (channel mod groups), so
    // that tests can hear every string on its own.
    int audioGroups = 1;
};

// The sample rate and outputs of the engine's synthesiser, for the settings of an audio driver
// that renders it.
void SetAudioFormat(fluid_settings_t* settings, const FluidSynthConfig& config);

// Whether a soundfont of the search order has a soundfont's header: a look of microseconds
// that tells whether loading one can succeed at all.
bool SoundFontLikelyLoads(const FluidSynthConfig& config, fluid_settings_t* settings);

class FluidSynthEngine {
public:
    // Creates the synthesiser and loads the first soundfont of the search order that loads.
    explicit FluidSynthEngine(const FluidSynthConfig& config);
    ~FluidSynthEngine();
    FluidSynthEngine(const FluidSynthEngine&) = delete;
    FluidSynthEngine& operator=(const FluidSynthEngine&) = delete;

    // A synthesiser with a soundfont; otherwise failure() says why not.
    bool ready() const { return !soundFont_.empty(); }
    const std::string& failure() const { return failure_; }
    const std::filesystem::path& soundFont() const { return soundFont_; }

    // Plays one short-message word: note on (velocity 0 releases the note), note off,
    // controllers, program change, pressure, pitch bend and system reset. Other words are
    // ignored. Safe to call while an audio driver renders.
    void play(std::uint32_t word);

    // Renders the next `frames` frames dry (no reverb or chorus) into audioGroups stereo
    // pairs: outputs[2g] left and outputs[2g + 1] right of group g, each resized and cleared.
    void render(int frames, std::vector<std::vector<float>>& outputs);

    fluid_settings_t* settings() const { return settings_; }
    fluid_synth_t* synth() const { return synth_; }

private:
    void loadSoundFont(const FluidSynthConfig& config);

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    int audioGroups_ = 1;
    std::filesystem::path soundFont_;
    std::string failure_;
};

// FluidSynth's error and warning messages, collected while one of these lives instead of going
// to the terminal, so that a failed open can say why. Messages logged when no collector lives
// go to stderr (errors only).
class FluidSynthLogCollector {
public:
    FluidSynthLogCollector();
    ~FluidSynthLogCollector();
    FluidSynthLogCollector(const FluidSynthLogCollector&) = delete;
    FluidSynthLogCollector& operator=(const FluidSynthLogCollector&) = delete;

    // The messages collected so far, one a line, and forgets them.
    std::string take();

private:
    std::string messages_;
    std::string* previous_ = nullptr;
};

// Notices that an audio driver stopped because its sound server went away. FluidSynth's
// PulseAudio driver ends its thread when a write fails and says so only in its log; every watch
// that lives at that moment sees it, whichever output's driver it was.
class FluidSynthDriverWatch {
public:
    FluidSynthDriverWatch();
    ~FluidSynthDriverWatch();
    FluidSynthDriverWatch(const FluidSynthDriverWatch&) = delete;
    FluidSynthDriverWatch& operator=(const FluidSynthDriverWatch&) = delete;

    // True once a driver has stopped since this watch was made or last forgot.
    bool driverStopped() const { return stopped_; }
    void forget() { stopped_ = false; }

private:
    std::atomic<bool> stopped_ = false;
};

} // namespace fbs
