/*
 * Tests the audio diagnostics window against a scripted mixer in the shared sound-window fixture.
 * The fixture's constructor sets up two devices and replaces wave playback with a recorder, then
 * builds and opens the window, so each test starts on device 0. The tests check the device text
 * and the master-only slider and play button as the next-device button cycles the devices. They
 * also check the volume-step list, and that ShowVolume and the mixer's change notices print the
 * master's volume word and move the slider knob. A second fixture removes the mixer, so the window
 * has no devices.
 */
#include "tests/ui/SoundWindowFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/windows/DiagnosticsWindow.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace fbs::test {
namespace {

// Two devices: a plain one first, then the master volume.
class DiagnosticsTest : public SoundWindowFixture {
protected:
    // Device 0's name carries spaces on both sides, which the info text shows trimmed; device 1 is
    // the master technology and starts at 0xFFFFFFFF. Wave playback only records the name asked
    // for, so a test can check the request without sound. The window is built only after the mixer
    // is set up, and open shows it, so the isVisible checks below test real visibility.
    DiagnosticsTest() {
        mixer->devices[0] = {"  Line Out  ", kOtherDeviceTechnology};
        mixer->add("Speakers", kMasterVolumeTechnology, 0xFFFFFFFF);
        context.playWaveFile = [this](const QString& name) { played.append(name); };
        window = std::make_unique<DiagnosticsWindow>(context);
        open(*window);
    }

    // Names passed to playWaveFile, in call order.
    QStringList played;
    std::unique_ptr<DiagnosticsWindow> window;
};

// Rows 0 to 64 give 65 steps; each row prints its step's 32-bit value as a signed int.
TEST_F(DiagnosticsTest, ListsTheVolumeStepsAsSignedNumbers) {
    EXPECT_EQ(window->windowTitle(), "Audio Card Diagnostics");
    ASSERT_EQ(window->volumeSteps->count(), 65);
    EXPECT_EQ(window->volumeSteps->currentRow(), 0);
    // Row 32's 2139062143 is 0x7F7F7F7F, the last positive value. Row 33's -2088533117 is
    // 0x83838383 with its sign bit set, and row 64 is 0xFFFFFFFF, printed as -1.
    const struct {
        int row;
        const char* text;
    } cases[] = {
        {0, " lVolData(0,0) =  0"},
        {1, " lVolData(0,1) =  67372036"},
        {32, " lVolData(0,32) =  2139062143"},
        {33, " lVolData(0,33) = -2088533117"},
        {64, " lVolData(0,64) = -1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(window->volumeSteps->item(c.row)->text(), c.text);
}

TEST_F(DiagnosticsTest, StepsThroughTheDevicesOfferingTheSliderOnlyOnTheMaster) {
    // Device 0 is not the master, so the slider frame is hidden and the play-wave button is
    // disabled.
    EXPECT_EQ(window->deviceInfo->toPlainText(), " Devices detected: 0 to 1\n"
                                                 "   Current Device: 0\n"
                                                 "             Type: 0\n"
                                                 "     Product Name: Line Out");
    EXPECT_FALSE(window->sliderFrame->isVisible());
    EXPECT_FALSE(window->playWaveButton->isEnabled());

    // A key press on the focused button moves to the next device just as a click does; Type 8 is
    // the master technology, which brings back the slider and the play button.
    QTest::keyClick(window->nextDeviceButton, Qt::Key_N);
    EXPECT_EQ(window->deviceInfo->toPlainText(), " Devices detected: 0 to 1\n"
                                                 "   Current Device: 1\n"
                                                 "             Type: 8\n"
                                                 "     Product Name: Speakers");
    EXPECT_TRUE(window->sliderFrame->isVisible());
    EXPECT_TRUE(window->playWaveButton->isEnabled());
    QTest::keyClick(window->playWaveButton, Qt::Key_P, Qt::ShiftModifier);
    EXPECT_EQ(played, QStringList{"The Microsoft Sound.WAV"});

    // Next from the last device wraps to 0 and hides the slider again.
    window->nextDeviceButton->click();
    EXPECT_EQ(window->currentDevice(), 0) << "wraps after the last device";
    EXPECT_FALSE(window->sliderFrame->isVisible());
}

TEST_F(DiagnosticsTest, PrintsTheMasterWordOnlyWhileTheMasterIsShown) {
    // While a plain device is shown, ShowVolume leaves the surface empty.
    window->ShowVolume();
    EXPECT_TRUE(window->surface->lines().isEmpty());

    window->nextDeviceButton->click();
    window->ShowVolume();
    // The five lines are two blanks, the word as a signed decimal, a blank, then the word in hex;
    // 0xFFFFFFFF reads as -1, and full volume puts the knob at the top, 0.
    EXPECT_EQ(window->surface->lines(),
              (QStringList{"", "", " Volume     : -1", "", " Volume(Hex): FFFFFFFF"}));
    EXPECT_EQ(window->volumeSlider->knobTop(), 0);

    // The mixer's volume is changed behind the window's back, so only the next ShowVolume reads
    // it: 0x28282828 prints as 673720360.
    mixer->volumes[1] = 0x28282828;
    window->ShowVolume();
    EXPECT_EQ(window->surface->lines(),
              (QStringList{"", "", " Volume     : 673720360", "", " Volume(Hex): 28282828"}));
    EXPECT_EQ(window->volumeSlider->knobTop(), 810);

    window->nextDeviceButton->click();
    window->ShowVolume();
    EXPECT_TRUE(window->surface->lines().isEmpty());
    // Two clicks wrap back round to the master, and the word it now holds is shown again.
    window->nextDeviceButton->click();
    window->ShowVolume();
    EXPECT_EQ(window->surface->lines().value(2), " Volume     : 673720360")
        << "coming back to the master shows the word again";
}

TEST_F(DiagnosticsTest, AVolumeChangedElsewhereIsPrintedWhenTheMixerTellsOfIt) {
    window->nextDeviceButton->click();
    // No ShowVolume call here: the mixer's change notice alone updates the printed word and the
    // knob.
    mixer->changeElsewhere(1, 0x28282828);
    EXPECT_EQ(window->surface->lines().value(4), " Volume(Hex): 28282828");
    EXPECT_EQ(window->volumeSlider->knobTop(), 810);
}

TEST_F(DiagnosticsTest, CloseKeyClosesTheWindow) {
    QTest::keyClick(window->closeButton, Qt::Key_C);
    EXPECT_FALSE(window->isVisible());
}

class DiagnosticsWithoutDevicesTest : public SoundWindowFixture {};

TEST_F(DiagnosticsWithoutDevicesTest, ShowsNoDeviceAndNoSlider) {
    // With the mixer reset there are no devices, so the range reads 0 to -1 (count minus one), the
    // name is empty, next stays on 0 and ShowVolume prints nothing.
    context.mixer.reset();
    DiagnosticsWindow window(context);
    open(window);
    EXPECT_EQ(window.deviceInfo->toPlainText(), " Devices detected: 0 to -1\n"
                                                "   Current Device: 0\n"
                                                "             Type: 0\n"
                                                "     Product Name: ");
    EXPECT_FALSE(window.sliderFrame->isVisible());
    EXPECT_FALSE(window.playWaveButton->isEnabled());
    window.nextDeviceButton->click();
    EXPECT_EQ(window.currentDevice(), 0);
    window.ShowVolume();
    EXPECT_TRUE(window.surface->lines().isEmpty());
}

} // namespace
} // namespace fbs::test
