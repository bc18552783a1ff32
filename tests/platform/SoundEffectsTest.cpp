/*
 * Checks the sound effects without a sound server. A recording player shows that each effect name
 * resolves to a file directly in the media folder, and soxi then measures how long that file is. A
 * PulseWavePlayer aimed at a socket path that does not exist must then take two sounds and be
 * destroyed within two seconds.
 */
#include "core/sound/SoundEffects.h"

#include "platform/PulseWavePlayer.h"
#include "tests/services/Pactl.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fbs::test {
namespace {

const std::filesystem::path kMediaFolder = FBS_MEDIA_DIR;

// Keeps every path it is asked to play, in order, so the test can read the last one straight after
// each PlayWaveFile call.
class RecordingWavePlayer final : public WavePlayer {
public:
    void play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
};

TEST(SoundEffects, EverySoundIsAShortWaveFileInTheMediaFolder) {
    RecordingWavePlayer player;
    for (std::string_view name :
         {kDocumentSavedSound, kChordAddedSound, kChordRemovedSound, kDiagnosticsTestSound}) {
        PlayWaveFile(player, kMediaFolder, name);
        const std::filesystem::path file = player.played.back();
        EXPECT_EQ(file, kMediaFolder / name);
        // soxi -D prints the length in seconds; an empty answer means the file is absent or not a
        // sound, which is why it is asserted before std::stod reads it.
        const std::string seconds = CommandOutput("soxi -D '" + file.string() + "'");
        ASSERT_FALSE(seconds.empty()) << file << " is missing or not a sound";
        EXPECT_GT(std::stod(seconds), 0.1) << file;
        EXPECT_LE(std::stod(seconds), 1.0) << file;
    }
}

TEST(SoundEffects, WithoutASoundServerNothingPlaysAndNothingHangs) {
    const auto start = std::chrono::steady_clock::now();
    {
        PulseWavePlayer player("Fretboardsmith", "unix:/nonexistent/pulse/native");
        PlayWaveFile(player, kMediaFolder, kChordAddedSound);
        PlayWaveFile(player, kMediaFolder, kChordRemovedSound);
    } // the player's end waits for its worker to give up both sounds
    // A wait for the missing server would be one of libpulse's timeouts, five seconds or more.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "playing without a sound server waited";
}

} // namespace
} // namespace fbs::test
