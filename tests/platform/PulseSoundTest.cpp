#include "core/sound/Playback.h"
#include "core/sound/SoundEffects.h"
#include "platform/FluidSynthMidiOut.h"
#include "platform/PulseWavePlayer.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"
#include "tests/support/OpenE.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/SoundFonts.h"

#include <gtest/gtest.h>

// The sound services against the private PulseAudio server of the test run.

namespace fbs::test {
namespace {

TEST(PulseSound, SynthesiserPlaysAsAPulseAudioStreamUntilClosed) {
    FBS_REQUIRE_PULSE();
    FBS_REQUIRE_SOUNDFONT();
    auto output = std::make_unique<FluidSynthMidiOut>();
    FluidSynthMidiOut& synth = *output;
    const int result = synth.open();
    ASSERT_EQ(result, midi_result::kNoError) << synth.errorText(result);
    EXPECT_EQ(synth.audioDriver(), "pulseaudio");
    EXPECT_FALSE(synth.soundFont().empty());

    Playback playback{std::move(output)};
    PlayChordNotes(playback, Settings{}, kOpenENotes);
    EXPECT_TRUE(Eventually([] { return Contains(SinkInputs(), "FluidSynth"); })) << SinkInputs();

    CloseMidiOutput(playback);
    EXPECT_TRUE(Eventually([] { return !Contains(SinkInputs(), "FluidSynth"); })) << SinkInputs();
}

const std::filesystem::path kMediaFolder = FBS_MEDIA_DIR;

// A wave player and a sound long enough to be interrupted.
class PulseWaveTest : public testing::Test {
protected:
    void SetUp() override {
        FBS_REQUIRE_PULSE();
        CommandOutput("sox -n -r 22050 -c 1 '" + (folder / "long.wav").string() +
                      "' synth 10 sine 440 vol 0.1");
        ASSERT_TRUE(std::filesystem::exists(folder / "long.wav")) << "sox did not make a sound";
    }

    bool Playing(const std::string& name) { return Contains(SinkInputs(), name); }

    TemporaryFolder folder;
    PulseWavePlayer player{"Fretboardsmith"};
};

TEST_F(PulseWaveTest, PlaysAShippedSoundAsAStreamOfTheProgram) {
    PlayWaveFile(player, kMediaFolder, kChordAddedSound);
    EXPECT_TRUE(Eventually([this] { return Playing("Utopia Restore Up.WAV"); })) << SinkInputs();
    EXPECT_TRUE(Contains(SinkInputs(), "Fretboardsmith"));
    EXPECT_TRUE(Eventually([this] { return !Playing("Utopia Restore Up.WAV"); }))
        << "the stream ends with the sound";
}

TEST_F(PulseWaveTest, ANewSoundReplacesOneStillPlaying) {
    player.play(folder / "long.wav");
    ASSERT_TRUE(Eventually([this] { return Playing("long.wav"); })) << SinkInputs();
    PlayWaveFile(player, kMediaFolder, kChordRemovedSound);
    EXPECT_TRUE(Eventually([this] { return !Playing("long.wav"); })) << SinkInputs();
}

TEST_F(PulseWaveTest, AMissingFileStopsTheOldSoundAndPlaysNothing) {
    player.play(folder / "long.wav");
    ASSERT_TRUE(Eventually([this] { return Playing("long.wav"); })) << SinkInputs();
    PlayWaveFile(player, kMediaFolder, "No Such Sound.WAV");
    EXPECT_TRUE(Eventually([this] { return !Playing("long.wav"); })) << SinkInputs();
    EXPECT_FALSE(Playing("No Such Sound.WAV"));
}

} // namespace
} // namespace fbs::test
