/*
 * Tests PulseMixer against the shared test server. Each test starts with nullsink at 65536 and a
 * fresh mixer, then drives volumes through the mixer or through pactl and waits with Eventually
 * for the other side to catch up. A test that loads a second sink records its module, so TearDown
 * can make nullsink the default again and unload it.
 */
#include "platform/PulseMixer.h"

#include "core/sound/MasterVolume.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <thread>

// The master volume against the private PulseAudio server, whose one sink "nullsink"
// (described as "NullSink") is the default.

namespace fbs::test {
namespace {

class PulseMixerTest : public testing::Test {
protected:
    void SetUp() override {
        FBS_REQUIRE_PULSE();
        // 65536 is full volume, so each test begins with volume(0) at 0xFFFFFFFF, both 16-bit
        // halves at 65535.
        CommandOutput("pactl set-sink-volume nullsink 65536");
        mixer = std::make_unique<PulseMixer>("Fretboardsmith");
    }

    void TearDown() override {
        // An empty module id means no second sink was loaded, or the test already unloaded it and
        // cleared the id.
        if (!secondSinkModule.empty()) {
            CommandOutput("pactl set-default-sink nullsink");
            CommandOutput("pactl unload-module " + secondSinkModule);
        }
    }

    std::unique_ptr<PulseMixer> mixer;
    std::string secondSinkModule;
};

TEST_F(PulseMixerTest, TheDefaultSinkIsTheMasterVolumeDevice) {
    EXPECT_EQ(mixer->deviceCount(), 1);
    EXPECT_EQ(mixer->device(0), (MixerDevice{"NullSink", kMasterVolumeTechnology}));
    EXPECT_EQ(mixer->device(1), std::nullopt);
    EXPECT_EQ(mixer->volume(0), 0xFFFFFFFFu);
}

TEST_F(PulseMixerTest, SettingTheWordSetsBothChannelsOfTheSink) {
    // Each half of 0x28282828 is 0x2828, which is 10280, and pactl must report that value for both
    // channels.
    mixer->setVolume(0, 0x28282828);
    EXPECT_EQ(mixer->volume(0), 0x28282828u) << "the knob must not jump back before the echo";
    std::string volume;
    EXPECT_TRUE(Eventually([&] {
        volume = CommandOutput("pactl get-sink-volume nullsink");
        return Contains(volume, "front-left: 10280 ") && Contains(volume, "front-right: 10280 ");
    })) << volume;
    EXPECT_EQ(mixer->volume(0), 0x28282828u) << "the server's echo reads back as written";
}

TEST_F(PulseMixerTest, AChangeMadeElsewhereReachesTheCachedWord) {
    CommandOutput("pactl set-sink-volume nullsink 20000 40000");
    const std::uint32_t expected =
        VolumeWord(LevelFromPulseVolume(20000), LevelFromPulseVolume(40000));
    EXPECT_TRUE(Eventually([&] { return mixer->volume(0) == expected; }))
        << std::hex << mixer->volume(0);
}

TEST_F(PulseMixerTest, AChangeMadeElsewhereIsToldOnTheThreadThatMadeTheMixer) {
    int argc = 1;
    char name[] = "platform_pulse_tests";
    char* argv[] = {name, nullptr};
    // The polling loop below calls processEvents on this thread, the one that made the mixer in
    // SetUp. The listener records whether it was ever called from any other thread.
    const QCoreApplication application(argc, argv);
    const std::uint32_t expected =
        VolumeWord(LevelFromPulseVolume(30000), LevelFromPulseVolume(30000));
    const auto mainThread = std::this_thread::get_id();
    bool toldElsewhere = false;
    std::uint32_t told = 0;
    const int listener = mixer->addChangeListener([&] {
        toldElsewhere = toldElsewhere || std::this_thread::get_id() != mainThread;
        told = mixer->volume(0);
    });

    CommandOutput("pactl set-sink-volume nullsink 30000");
    EXPECT_TRUE(Eventually([&] {
        QCoreApplication::processEvents();
        return told == expected;
    })) << std::hex
        << told;
    EXPECT_FALSE(toldElsewhere);
    mixer->removeChangeListener(listener);
}

TEST_F(PulseMixerTest, TheMasterVolumeFollowsTheDefaultSink) {
    secondSinkModule = CommandOutput("pactl load-module module-null-sink sink_name=second "
                                     "sink_properties=device.description=Second");
    // pactl's output ends in a newline, and trimming it leaves the bare module id for the
    // emptiness check and the unload command.
    while (!secondSinkModule.empty() && secondSinkModule.back() == '\n') {
        secondSinkModule.pop_back();
    }
    ASSERT_FALSE(secondSinkModule.empty());
    ASSERT_TRUE(Eventually([&] { return mixer->deviceCount() == 2; }));
    EXPECT_EQ(mixer->device(1), (MixerDevice{"Second", kOtherDeviceTechnology}));
    EXPECT_EQ(FindVolumeDevice(*mixer), 0);

    CommandOutput("pactl set-default-sink second");
    EXPECT_TRUE(Eventually([&] { return FindVolumeDevice(*mixer) == 1; }));
    // Once second is the default it carries the master-volume technology, and nullsink drops to
    // kOtherDeviceTechnology.
    EXPECT_EQ(mixer->device(0), (MixerDevice{"NullSink", kOtherDeviceTechnology}));

    CommandOutput("pactl unload-module " + secondSinkModule);
    // Cleared so that TearDown does not unload the module again.
    secondSinkModule.clear();
    EXPECT_TRUE(Eventually([&] { return mixer->deviceCount() == 1; }));
}

} // namespace
} // namespace fbs::test
