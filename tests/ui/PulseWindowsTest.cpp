/*
 * Runs the sound windows against a live PulseAudio server instead of the in-memory mixer. SetUp
 * resets the sink to full volume and replaces the fixture's FakeMixer with a PulseMixer, so the
 * windows read and write the real sink. Volume is checked both ways: from a dragged knob to what
 * pactl reports, and from a pactl change to the knob. The Diagnostics window's account of the sink
 * is compared text for text. The last test plays a rendered chord through the server and waits for
 * the Listen window, hearing the sink's monitor, to name it.
 */
#include "core/sound/VolumeSteps.h"
#include "platform/PulseCapture.h"
#include "platform/PulseMixer.h"
#include "platform/PulseWavePlayer.h"
#include "tests/services/Pactl.h"
#include "tests/services/Services.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/InputsListed.h"
#include "tests/ui/SoundWindowFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/windows/ChordPropertiesWindow.h"
#include "ui/windows/DiagnosticsWindow.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/TunerWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

// The windows over the private PulseAudio server, whose one sink "nullsink" (described as
// "NullSink") is the default and so carries the master volume.

namespace fbs::test {
namespace {

class PulseWindowsTest : public SoundWindowFixture {
protected:
    // The reset before each test starts every test at full volume, since 65536 is PulseAudio's
    // normal full sink volume.
    void SetUp() override {
        FBS_REQUIRE_PULSE();
        CommandOutput("pactl set-sink-volume nullsink 65536");
        // This replaces the FakeMixer the fixture's constructor put in the context, so windows
        // built in the test talk to the server.
        context.mixer = std::make_unique<PulseMixer>("Fretboardsmith");
    }
};

TEST_F(PulseWindowsTest, DraggingTheKnobSetsTheSinkVolume) {
    ChordPropertiesWindow window(context);
    // The slider is built only when a device carries the master volume, so a null here means the
    // sink was not seen as one.
    ASSERT_NE(window.volumeSlider, nullptr) << "the default sink carries the master volume";
    open(window);
    VolumeSlider* slider = window.volumeSlider;
    ASSERT_EQ(slider->knobTop(), 0) << "full volume";

    const QPoint knob = slider->knobPicture->geometry().center();
    // The press lands on the knob's centre, and every move keeps the left button held, so the
    // window treats the moves as one drag.
    SendMouse(slider, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
    // In small moves, as a hand drags.
    for (int dy = 6; dy <= 54; dy += 6)
        SendMouse(slider, QEvent::MouseMove, knob + QPoint(0, dy), Qt::NoButton, Qt::LeftButton);
    SendMouse(slider, QEvent::MouseButtonRelease, knob + QPoint(0, 54), Qt::LeftButton,
              Qt::NoButton);
    // Nine 6-pixel moves make 54 pixels, and 54 × 15 gives 810, the same fifteen-to-one ratio as
    // the 41-pixel, 615-twip width difference in the tuner tests.
    EXPECT_EQ(slider->knobTop(), 810);

    // The expected sink volume comes from the same conversion the program uses, not from a number
    // written into the test.
    const std::string level = std::to_string(PulseVolumeFromLevel(0x2828));
    std::string volume;
    // The write reaches the server outside the window's call, so the check is retried. The
    // trailing space after each number keeps a longer value that merely starts with the same
    // digits from matching.
    EXPECT_TRUE(Eventually([&] {
        volume = CommandOutput("pactl get-sink-volume nullsink");
        return Contains(volume, "front-left: " + level + " ") &&
               Contains(volume, "front-right: " + level + " ");
    })) << volume;
    QTest::qWait(50); // a few timer ticks: the knob stays where it was dropped
    EXPECT_EQ(slider->knobTop(), 810);
}

TEST_F(PulseWindowsTest, AVolumeChangeMadeElsewhereMovesTheKnob) {
    TunerWindow tuner(context);
    ASSERT_NE(tuner.volumeSlider, nullptr);
    open(tuner);
    // pactl, not the window, changes the volume, so only the mixer's change notice can move the
    // knob.
    CommandOutput("pactl set-sink-volume nullsink 16384");
    // The expected position is derived as the window must derive it. The pactl volume becomes a
    // level, both channels are packed into one word, the word maps to a volume step, and that step
    // indexes row 1 of lVolData.
    const auto level = LevelFromPulseVolume(16384);
    const std::optional<int> step =
        VolumeStepOfWord(static_cast<std::int32_t>(VolumeWord(level, level)));
    // Without a step for this volume there is no knob position to expect.
    ASSERT_TRUE(step);
    const int expected = lVolData()[1][static_cast<std::size_t>(*step)];
    EXPECT_TRUE(QTest::qWaitFor([&] { return tuner.volumeSlider->knobTop() == expected; }))
        << tuner.volumeSlider->knobTop() << " instead of " << expected;
}

TEST_F(PulseWindowsTest, DiagnosticsListTheSinks) {
    DiagnosticsWindow window(context);
    open(window);
    // Exactly one device, number 0, is listed, and the sink's description is used as its product
    // name.
    EXPECT_EQ(window.deviceInfo->toPlainText(), " Devices detected: 0 to 0\n"
                                                "   Current Device: 0\n"
                                                "             Type: 8\n"
                                                "     Product Name: NullSink");
    EXPECT_TRUE(window.sliderFrame->isVisible());
    // Line index 4 of the surface must show the word read back for the full volume that SetUp set.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.surface->lines().value(4) == " Volume(Hex): FFFFFFFF"; }));
}

// The whole way from the server to the window: the capture's thread wakes the window as each
// slice arrives, and the window names the strum with nothing polling.
TEST_F(PulseWindowsTest, TheListenWindowNamesAChordPlayedIntoTheServer) {
    FBS_REQUIRE_SOUNDFONT();
    PulseCapture capture("Fretboardsmith");
    ListenWindow window(context, capture);
    // The source box has to be filled before the monitor can be found in it.
    ASSERT_TRUE(InputsListed(window));
    // Listening on the sink's monitor makes the window hear whatever the server plays.
    const int monitor = window.sourceBox->findData(QStringLiteral("nullsink.monitor"));
    ASSERT_GE(monitor, 0);
    window.sourceBox->setCurrentIndex(monitor);
    ASSERT_TRUE(window.isListening()) << window.statusLabel->text().toStdString();

    const TemporaryFolder folder;
    constexpr int kRate = 44100;
    // The shape x32010, with -1 for the muted sixth string, is strummed and written as a mono wave
    // at 44100 Hz.
    WriteMonoWave(folder / "c.wav", RenderStrum(NotesOfShape({-1, 3, 2, 0, 1, 0}), kRate), kRate);
    PulseWavePlayer player("Fretboardsmith");
    player.play(folder / "c.wav");
    // Up to ten seconds are allowed for playback, capture and analysis. Only the label's start is
    // compared because the bracketed part follows it.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window.chordLabel->text().startsWith(QStringLiteral("C  (")); }, 10000))
        << window.chordLabel->text().toStdString();
    // Closing the window must stop the capture it was handed.
    window.done(QDialog::Accepted);
    EXPECT_FALSE(capture.listening());
}

} // namespace
} // namespace fbs::test
