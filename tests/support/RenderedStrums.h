#pragma once

// Strums recorded at test time: six strings rendered by the program's own synthesiser with a
// steel-string guitar, one after another as a downstroke sounds them, each string on a MIDI
// channel of its own so that it can be bent out of tune, mixed to one channel and written as a
// small WAV file. Tests that use it call FBS_REQUIRE_SOUNDFONT() first.

#include "platform/FluidSynthEngine.h"
#include "tests/support/SoundFonts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <sndfile.h>
#include <stdexcept>
#include <vector>

namespace fbs::test {

// What one string sounds: a MIDI note (0 when it is not played) and how far out of tune.
struct StrungNote {
    int note = 0;
    double cents = 0;
};
using StrumNotes = std::array<StrungNote, 6>; // string 6 first

// The notes of a shape as the program fingers it in standard tuning, string 6 first; -1 for a
// string not played.
inline StrumNotes NotesOfShape(const std::array<int, 6>& frets) {
    constexpr std::array<int, 6> kOpen = {40, 45, 50, 55, 59, 64};
    StrumNotes notes;
    for (std::size_t s = 0; s < notes.size(); ++s)
        notes[s].note = frets[s] < 0 ? 0 : kOpen[s] + frets[s];
    return notes;
}

inline void WriteMonoWave(const std::filesystem::path& path, const std::vector<float>& samples,
                          int rate, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        throw std::runtime_error("cannot write " + path.string());
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
}

// When a rendered strum's strings are struck: after a lead-in of silence, one after another.
inline constexpr double kStrumLeadIn = 0.25;
inline constexpr double kStrumGap = 0.025;

// The guitar strums are rendered with, whatever the system's default soundfont is: the test
// packages bring it. The small default soundfont's steel guitar sounds a faint phantom note
// below its low strings that a microphone does not hear from a guitar.
inline const std::filesystem::path kStrumSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

// Renders the strum, strings kStrumGap apart after kStrumLeadIn of silence, and lets it ring
// for `seconds`, on kStrumSoundFont unless another soundfont is named.
inline std::vector<float> RenderStrum(const StrumNotes& notes, int rate, double seconds = 1.8,
                                      const std::filesystem::path& soundFont = kStrumSoundFont) {
    constexpr std::uint32_t kSteelGuitar = 25;
    constexpr double kBendSemitones = 2; // the synthesiser's default bend range
    FluidSynthConfig config;
    config.soundFont = soundFont;
    config.sampleRate = rate;
    FluidSynthEngine engine(config);
    if (!engine.ready())
        throw std::runtime_error(engine.failure() + " (tools/install-deps.sh test installs " +
                                 soundFont.string() + ")");
    std::vector<float> mono;
    std::vector<std::vector<float>> block;
    const auto renderFor = [&](double time) {
        engine.render(static_cast<int>(std::lround(time * rate)), block);
        for (std::size_t k = 0; k < block[0].size(); ++k)
            mono.push_back(0.5F * (block[0][k] + block[1][k]));
    };
    renderFor(kStrumLeadIn);
    for (std::uint32_t channel = 0; channel < notes.size(); ++channel) {
        const StrungNote& string = notes[channel];
        if (string.note == 0)
            continue;
        const auto bend = static_cast<std::uint32_t>(
            std::lround(8192 + 8192 * string.cents / 100 / kBendSemitones));
        engine.play(0xC0 + channel + 256 * kSteelGuitar);
        engine.play(0xE0 + channel + 256 * (bend & 0x7F) + 65536 * (bend >> 7));
        engine.play(0x90 + channel + 256 * static_cast<std::uint32_t>(string.note) + 65536 * 100);
        renderFor(kStrumGap);
    }
    renderFor(seconds);
    return mono;
}

// One string plucked alone (string 6 is column 0), `cents` out of tune, on the small soundfont
// every installation has: its steel guitar rings on one pitch, on which the spectrum and the pitch
// follower agree within a cent, where kStrumSoundFont's readings of a low string part by more.
inline std::vector<float> RenderPluck(std::size_t column, int note, double cents, int rate) {
    StrumNotes notes{};
    notes.at(column) = {note, cents};
    return RenderStrum(notes, rate, 1.8, kInstalledSoundFont);
}

} // namespace fbs::test
