#include "core/sound/Playback.h"
#include "core/sound/SoundEffects.h"
#include "platform/FluidSynthMidiOut.h"
#include "platform/PulseWavePlayer.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"
#include "tests/support/OpenE.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <mutex>
#include <span>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The test server's null sink renders in blocks of up to two seconds while no stream asks for
// less, and takes in a new stream's short latency only when its block ends, so a stream that
// joins it is stalled that long after its first period; the sink of a sound card follows at
// once. A silent stream at the program's own latency keeps the null sink ticking as a card's
// does, so that what a woken stream renders follows the clock.
class SilentStream {
public:
    SilentStream() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::execlp("pacat", "pacat", "--playback", "--raw", "--latency-msec=3",
                     "--client-name=keep-the-sink-ticking", "/dev/zero", nullptr);
            ::_exit(127);
        }
    }
    ~SilentStream() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SilentStream(const SilentStream&) = delete;
    SilentStream& operator=(const SilentStream&) = delete;

private:
    pid_t pid_ = -1;
};

// The synthesiser's stream rests after a short silence, and the next chord wakes it: every
// string is heard, in order, a cascade apart, on the patch chosen while it rested.
class RestingSynthesiser : public testing::Test {
protected:
    static constexpr std::chrono::milliseconds RestDelay{300};

    void SetUp() override {
        FBS_REQUIRE_PULSE();
        FBS_REQUIRE_SOUNDFONT();
        auto output = std::make_unique<FluidSynthMidiOut>(
            FluidSynthConfig{}, std::vector<std::string>{"pulseaudio"}, RestDelay);
        synth = output.get();
        synth->setRenderObserver([this](fluid_synth_t* fluid, std::span<const float> samples) {
            heard(fluid, samples.size());
        });
        // As the program opens it: the soundfont loading on its own thread meanwhile.
        synth->prepare();
        const int result = synth->open();
        ASSERT_EQ(result, midi_result::kNoError) << synth->errorText(result);
        playback.output = std::move(output);
    }

    void TearDown() override { CloseMidiOutput(playback); }

    // When each key was first heard, in frames from the first period, and the channel's
    // program at that moment: what the listener hears.
    struct Onset {
        int key;
        long frame;
        int program;
    };

    std::vector<Onset> onsets() {
        std::lock_guard lock(mutex);
        return onsets_;
    }

    bool streamPlays() { return Contains(SinkInputs(), "FluidSynth"); }

    SilentStream ticking;
    FluidSynthMidiOut* synth = nullptr;
    Playback playback;

private:
    // On the audio thread.
    void heard(fluid_synth_t* fluid, std::size_t frames) {
        std::array<fluid_voice_t*, 64> voices{};
        fluid_synth_get_voicelist(fluid, voices.data(), static_cast<int>(voices.size()), -1);
        int sfont = 0, bank = 0, program = 0;
        fluid_synth_get_program(fluid, 0, &sfont, &bank, &program);
        std::lock_guard lock(mutex);
        for (fluid_voice_t* voice : voices) {
            if (voice == nullptr)
                break;
            const int key = fluid_voice_get_key(voice);
            if (std::none_of(onsets_.begin(), onsets_.end(),
                             [key](const Onset& onset) { return onset.key == key; }))
                onsets_.push_back({key, frame_, program});
        }
        frame_ += static_cast<long>(frames);
    }

    std::mutex mutex;
    std::vector<Onset> onsets_;
    long frame_ = 0;
};

TEST_F(RestingSynthesiser, ItsStreamClosesAfterTheSilenceAndWordsThatSoundNothingLeaveItClosed) {
    ASSERT_TRUE(Eventually([&] { return streamPlays(); })) << SinkInputs();
    EXPECT_TRUE(Eventually([&] { return synth->resting() && !streamPlays(); })) << SinkInputs();
    SilenceNotes(playback);
    playback.send(ProgramChangeWord(24));
    EXPECT_TRUE(synth->resting());
    EXPECT_FALSE(streamPlays()) << SinkInputs();
}

TEST_F(RestingSynthesiser, AChordAfterTheRestIsHeardWholeInOrderWithItsCascade) {
    ASSERT_TRUE(Eventually([&] { return synth->resting(); }));
    Settings settings;
    settings.ChordCascade = 8; // 0.08 s between strings
    PlayChordNotes(playback, settings, kOpenENotes);
    ASSERT_TRUE(Eventually([&] { return onsets().size() == kOpenENotes.size(); }))
        << onsets().size() << " strings heard";

    const std::vector<Onset> heard = onsets();
    // Waking the stream must neither hold the strings back into one strum nor lose the
    // cascade's order. How far apart they land in the stream is the machine's business: a busy
    // machine runs the audio thread late and renders several periods at once to catch up,
    // which has brought strings 0.08 s apart to 3 ms apart. So each string comes no earlier
    // than the one before, and the six do not start in one block.
    for (std::size_t string = 0; string < kOpenENotes.size(); ++string) {
        EXPECT_EQ(heard[string].key, kOpenENotes[string]) << "string " << 6 - string;
        if (string > 0) {
            EXPECT_GE(heard[string].frame, heard[string - 1].frame) << "string " << 6 - string;
        }
    }
    EXPECT_GT(heard.back().frame, heard.front().frame) << "the strings sounded as one strum";
    EXPECT_TRUE(streamPlays()) << SinkInputs();
}

TEST_F(RestingSynthesiser, APatchChosenWhileItRestsIsTheOneHeard) {
    ASSERT_TRUE(Eventually([&] { return synth->resting(); }));
    playback.send(ProgramChangeWord(24));
    ASSERT_TRUE(synth->resting());
    playback.send(NoteOnWord(52, kNoteVelocity));
    ASSERT_TRUE(Eventually([&] { return !onsets().empty(); }));
    EXPECT_EQ(onsets().front().key, 52);
    EXPECT_EQ(onsets().front().program, 24);
}

// Sent right after opening, while the soundfont is most likely still loading.
TEST_F(RestingSynthesiser, WordsSentBeforeTheSoundFontIsInArePlayedOnceItIs) {
    playback.send(ProgramChangeWord(24));
    playback.send(NoteOnWord(52, kNoteVelocity));
    ASSERT_TRUE(Eventually([&] { return !onsets().empty(); }));
    EXPECT_EQ(onsets().front().key, 52);
    EXPECT_EQ(onsets().front().program, 24);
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
