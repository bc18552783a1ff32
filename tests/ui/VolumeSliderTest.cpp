/*
 * Tests VolumeSlider against the fixture's mixer, with device 1 made the master volume device.
 * Each test either sets or changes the master word and makes the slider read it, or sends mouse
 * press, move and release events. It then checks the knob's top and the words written to the
 * mixer. Knob tops in the tables run from 960 at the bottom to 0 at the top, in steps of 15.
 */
#include "ui/widgets/VolumeSlider.h"

#include "core/sound/VolumeSteps.h"
#include "tests/ui/SoundWindowFixture.h"

#include <QLabel>

namespace fbs::test {
namespace {

// The slider over a mixer whose second device carries the master volume.
class VolumeSliderTest : public SoundWindowFixture {
protected:
    VolumeSliderTest() {
        // Device 0 is made a non-master device, so the added device 1 is the only one with the
        // master technology.
        mixer->devices[0].technology = kOtherDeviceTechnology;
        mixer->add("Master", kMasterVolumeTechnology);
        slider = std::make_unique<VolumeSlider>(mixer, nullptr);
    }

    // Writes device 1's word straight into the vector without telling the slider, so the tests
    // call SyncKnobToVolume afterwards.
    void setMaster(std::uint32_t word) { mixer->volumes[1] = word; }

    // Positions in pixels on the track; the knob's left edge is 5 pixels in.
    QPoint onKnob(int dy = 0) const {
        return slider->knobPicture->geometry().center() + QPoint(0, dy);
    }
    void press(QPoint at) {
        SendMouse(slider.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void drag(QPoint at) {
        SendMouse(slider.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    void release(QPoint at) {
        SendMouse(slider.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    std::unique_ptr<VolumeSlider> slider;
};

TEST_F(VolumeSliderTest, TheKnobShowsTheStepOfTheMasterVolume) {
    const struct {
        std::uint32_t word;
        int top; // -1: the knob stays where it was
    } cases[] = {
        {0x00000000, 960}, {0xFFFFFFFF, 0},  {0x28282828, 810},
        {0x7F7F7F7F, 480}, {0x80008000, -1}, {0x83838383, 465},
        {0x0000FFFF, 960}, {0xFFFF0000, 15}, {0x7F7F8000, -1},
    };
    // Every case starts from 0x40404040, so a -1 row can check that the knob stayed where that
    // word put it.
    for (const auto& c : cases) {
        setMaster(0x40404040);
        slider->SyncKnobToVolume();
        const int before = slider->knobTop();
        setMaster(c.word);
        slider->SyncKnobToVolume();
        EXPECT_EQ(slider->knobTop(), c.top < 0 ? before : c.top) << std::hex << c.word;
    }
    EXPECT_EQ(slider->knobPicture->x(), 5) << "75 twips in from the track's left";
}

TEST_F(VolumeSliderTest, TheKnobFollowsEveryChangeTheMixerTellsOf) {
    mixer->changeElsewhere(1, 0x28282828);
    EXPECT_EQ(slider->knobTop(), 810);
    mixer->changeElsewhere(1, 0xFFFFFFFF);
    EXPECT_EQ(slider->knobTop(), 0);
    // A slider that is gone is told nothing more.
    slider.reset();
    // Nothing is expected here: the test only needs this change, sent after the slider is
    // destroyed, not to reach it.
    mixer->changeElsewhere(1, 0);
}

TEST_F(VolumeSliderTest, DraggingUpTenStepsFromTheBottomSetsThatStepsWord) {
    slider->SyncKnobToVolume();
    ASSERT_EQ(slider->knobTop(), 960);
    press(onKnob());
    EXPECT_TRUE(slider->dragging());
    EXPECT_TRUE(slider->knobPressedLook());
    drag(onKnob(-4));
    // The first move lifts the knob 4 pixels and writes one word. onKnob(-6) is taken from the
    // moved knob, so the pointer is 10 pixels (150 twips) above the grab point and the knob lands
    // at 960 - 150 = 810.
    drag(onKnob(-6)); // the knob has moved: the pointer is measured from where the drag began
    EXPECT_EQ(slider->knobTop(), 810);
    EXPECT_EQ(mixer->volumes[1], 0x28282828u);
    EXPECT_EQ(mixer->written, (std::vector<std::uint32_t>{0x10101010, 0x28282828}));
    release(onKnob());
    EXPECT_FALSE(slider->dragging());
    EXPECT_FALSE(slider->knobPressedLook());
    drag(onKnob(-3));
    EXPECT_EQ(slider->knobTop(), 810) << "no drag after the release";
}

TEST_F(VolumeSliderTest, TheKnobStopsAtTheEndsAndIgnoresAPointerFarAway) {
    setMaster(0xFBFBFBFB);
    slider->SyncKnobToVolume();
    ASSERT_EQ(slider->knobTop(), 15);
    const QPoint start = onKnob();
    press(start);
    drag(start + QPoint(0, -1));
    EXPECT_EQ(slider->knobTop(), 0);
    drag(start + QPoint(0, -3)); // t = -30: above the track
    EXPECT_EQ(slider->knobTop(), 0);
    // Only one word is written, because the move to -3 leaves the knob at the top and adds no
    // second write.
    EXPECT_EQ(mixer->written, (std::vector<std::uint32_t>{0xFFFFFFFF}));
    drag(start + QPoint(40, 2)); // far right of the knob
    EXPECT_EQ(slider->knobTop(), 0);
    drag(start + QPoint(15, 2)); // 15 pixels right is within 240 twips of the knob's edge
    // The pointer is 2 pixels (30 twips) below where the drag began at 15, so the knob goes to 45.
    EXPECT_EQ(slider->knobTop(), 45);
    release(start);
}

// From 960, a single move of -30 pixels is 450 twips, which gives 510 in one event. Moves past an
// end stop at 0 or 960, and the 300 move writes nothing because the knob is already at the bottom.
TEST_F(VolumeSliderTest, AFastDragIsFollowedInWholeStepsUpToTheEnds) {
    const struct {
        std::uint32_t start;
        std::vector<int> moves; // pixels from where the knob was grabbed, one event each
        int top;
        std::vector<std::uint32_t> written;
    } cases[] = {
        {0x00000000, {-30}, 510, {0x78787878}},
        {0x00000000, {-100}, 0, {0xFFFFFFFF}}, // past the top: the knob stops there
        {0xFFFFFFFF, {40}, 600, {0x60606060}},
        {0xFFFFFFFF, {200, 300}, 960, {0x00000000}}, // past the bottom, then further
        {0x7F7F7F7F, {-20, 40}, 960, {0xCFCFCFCF, 0x00000000}},
    };
    for (const auto& c : cases) {
        setMaster(c.start);
        slider->SyncKnobToVolume();
        mixer->written.clear();
        const QPoint grabbed = onKnob();
        press(grabbed);
        for (int dy : c.moves)
            drag(grabbed + QPoint(0, dy));
        release(grabbed + QPoint(0, c.moves.back()));
        EXPECT_EQ(slider->knobTop(), c.top) << std::hex << c.start;
        EXPECT_EQ(mixer->written, c.written) << std::hex << c.start;
    }
}

TEST_F(VolumeSliderTest, APressBesideTheKnobOrWithAnotherButtonDoesNothing) {
    slider->SyncKnobToVolume();
    // A press 20 pixels above the knob's centre misses it, so the following move drags nothing.
    // The right button never starts a drag either.
    press(onKnob(-20));
    drag(onKnob(-30));
    SendMouse(slider.get(), QEvent::MouseButtonPress, onKnob(), Qt::RightButton, Qt::RightButton);
    SendMouse(slider.get(), QEvent::MouseMove, onKnob(-10), Qt::NoButton, Qt::RightButton);
    EXPECT_FALSE(slider->dragging());
    EXPECT_EQ(slider->knobTop(), 960);
    EXPECT_TRUE(mixer->written.empty());
}

TEST_F(VolumeSliderTest, WithoutAMasterDeviceTheKnobRestsAtTheBottomAndSetsNothing) {
    mixer->devices[1].technology = kOtherDeviceTechnology;
    setMaster(0xFFFFFFFF);
    slider->SyncKnobToVolume();
    EXPECT_EQ(slider->knobTop(), 960);
    press(onKnob());
    drag(onKnob(-5));
    // The knob still moves 5 pixels (75 twips) up from 960, but neither stored word changes.
    EXPECT_EQ(slider->knobTop(), 885);
    EXPECT_EQ(mixer->volumes, (std::vector<std::uint32_t>{0, 0xFFFFFFFF}));

    VolumeSlider noMixer(nullptr, nullptr);
    noMixer.SyncKnobToVolume();
    EXPECT_EQ(noMixer.knobTop(), 960);
    EXPECT_EQ(MasterVolume(nullptr), 0u);
    EXPECT_EQ(MasterVolumeDevice(nullptr), -1);
}

} // namespace
} // namespace fbs::test
