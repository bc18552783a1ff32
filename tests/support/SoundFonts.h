#pragma once

#include <array>
#include <filesystem>
#include <gtest/gtest.h>

namespace fbs::test {

// The small soundfont every installation has (timgm6mb-soundfont, which the program depends on).
// What tests hear from rendered strings (onsets, tunings) holds for its samples; a larger GM
// soundfont installed beside it (the tests' FluidR3) is played instead by default, and its
// samples start later, sit elsewhere and are layered.
inline const std::filesystem::path kInstalledSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Whether the machine has any soundfont at all in the folders where Debian's soundfont
// packages put them. Only its absence excuses a sound test; a soundfont that is there but
// cannot be opened is the program's failure.
inline bool AnySoundFontInstalled() {
    const std::array<std::filesystem::path, 3> folders{
        "/usr/share/sounds/sf2", "/usr/share/sounds/sf3", "/usr/share/soundfonts"};
    std::error_code error;
    for (const auto& folder : folders) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const auto extension = entry.path().extension();
            if ((extension == ".sf2" || extension == ".sf3") && entry.is_regular_file(error))
                return true;
        }
    }
    return false;
}

} // namespace fbs::test

// A macro: GTEST_SKIP() has to return from the test body itself.
#define FBS_REQUIRE_SOUNDFONT()                                                                    \
    do {                                                                                           \
        if (!fbs::test::AnySoundFontInstalled())                                                   \
            GTEST_SKIP() << "no soundfont is installed (/usr/share/sounds/sf2, sf3 or "            \
                            "/usr/share/soundfonts); install timgm6mb-soundfont";                  \
    } while (false)
