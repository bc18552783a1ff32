#include "platform/PulseCapture.h"

#include "core/hearing/ChordHearing.h"
#include "core/hearing/HeardNotes.h"
#include "platform/PulseWavePlayer.h"
#include "platform/StrumListening.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// Listening through the private PulseAudio server of the test run: a chord the program's
// synthesiser renders is played into the null sink, and heard from the sink's monitor as the
// Listen window hears a microphone.

namespace fbs::test {
namespace {

constexpr auto kSlice = std::chrono::milliseconds(50);

TEST(PulseCapture, HearsAChordPlayedIntoTheServerAndNamesIt) {
    FBS_REQUIRE_PULSE();
    FBS_REQUIRE_SOUNDFONT();
    PulseCapture capture("Fretboardsmith");
    const std::vector<CaptureSource> sources = capture.sources();
    ASSERT_TRUE(std::any_of(sources.begin(), sources.end(),
                            [](const CaptureSource& s) { return s.name == "nullsink.monitor"; }));
    ASSERT_TRUE(capture.start("nullsink.monitor")) << capture.failure();

    const TemporaryFolder folder;
    constexpr int kRate = 44100;
    WriteMonoWave(folder / "c.wav", RenderStrum(NotesOfShape({-1, 3, 2, 0, 1, 0}), kRate), kRate);
    PulseWavePlayer player("Fretboardsmith");
    player.play(folder / "c.wav");

    StrumWatcher watcher(AudioCapture::kSampleRate);
    std::optional<HeardStrum> heard;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!heard && capture.listening() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kSlice);
        heard = watcher.listen(capture.take());
    }
    ASSERT_TRUE(heard) << capture.failure();
    ASSERT_EQ(heard->level, InputLevel::Fine);
    const HeardChord chord = HearChord(HearNotes(heard->spectrum, {}));
    ASSERT_FALSE(chord.readings.empty());
    EXPECT_EQ(WriteReadingSymbol(chord.readings.front()), "C");

    capture.stop();
    EXPECT_FALSE(capture.listening());
    EXPECT_TRUE(capture.take().empty()) << "nothing is kept once it stops";
}

TEST(PulseCapture, ASourceThatDoesNotExistIsRefusedWithTheReason) {
    FBS_REQUIRE_PULSE();
    PulseCapture capture("Fretboardsmith");
    EXPECT_FALSE(capture.start("no-such-microphone"));
    EXPECT_FALSE(capture.listening());
    EXPECT_NE(capture.failure().find("cannot listen"), std::string::npos) << capture.failure();
}

// A microphone pulled out while it is heard: here a sink of its own whose module is unloaded,
// which takes its monitor away as unplugging takes a USB microphone's source away.
TEST(PulseCapture, ASourceThatGoesAwayEndsTheListeningWithTheReason) {
    FBS_REQUIRE_PULSE();
    const std::string module =
        CommandOutput("pactl load-module module-null-sink sink_name=pulledsink");
    ASSERT_FALSE(module.empty());
    PulseCapture capture("Fretboardsmith");
    std::atomic<int> arrivals = 0;
    capture.whenSamplesArrive([&] { ++arrivals; });
    ASSERT_TRUE(capture.start("pulledsink.monitor")) << capture.failure();
    EXPECT_TRUE(Eventually([&] { return arrivals > 0; })) << "each slice is announced";

    CommandOutput("pactl unload-module " + module);
    EXPECT_TRUE(Eventually([&] { return !capture.listening(); }));
    EXPECT_NE(capture.failure().find("stopped listening"), std::string::npos) << capture.failure();
    capture.stop(); // returns at once: the reading thread has ended
}

} // namespace
} // namespace fbs::test
