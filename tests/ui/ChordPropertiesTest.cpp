/*
 * Checks the chord properties window against a recording sound fixture: its captions and bar
 * ranges, how stored delay, cascade and patch values are shown and clamped, and that moving a bar
 * or choosing a patch writes the setting at once. It also checks which MIDI words Test and Close
 * send, and when. Every case builds a fresh window on the fixture's shared context, so settings
 * written by one window are what the next one reads. The tool-tip cases drive the volume slider
 * with synthetic mouse events, and the last case takes away the master volume device to get the
 * narrow layout.
 */
#include "tests/ui/SoundWindowFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/windows/ChordPropertiesWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using ChordPropertiesTest = SoundWindowFixture;

// Note numbers of the chord Test plays, lowest string first; the timing checks below index the
// sent notes in this order.
constexpr std::array<int, 6> OpenE{40, 47, 52, 56, 59, 64};

// The words of PlayChordNotes for the open E chord on `patch`.
std::vector<std::uint32_t> OpenEWords(int patch) {
    // Test silences first and then selects the program, so the expected stream is the silence
    // words, one program change and six note-ons at full velocity.
    std::vector<std::uint32_t> words = Concat(SilenceWords(), {ProgramChangeWord(patch)});
    for (int note : OpenE)
        words.push_back(NoteOnWord(note, 127));
    return words;
}

TEST_F(ChordPropertiesTest, CaptionsAndRanges) {
    ChordPropertiesWindow window(context);
    EXPECT_EQ(window.windowTitle(), "Chord Properties");
    EXPECT_EQ(window.delayCaption->text(), "Delay (0 - 10 seconds)");
    EXPECT_EQ(window.cascadeCaption->text(), "Cascade (0 - 1 second)");
    EXPECT_EQ(window.patchCaption->text(), "Patch");
    EXPECT_EQ(window.testButton->text(), "&Test");
    EXPECT_EQ(window.closeButton->text(), "&Close");
    EXPECT_EQ(window.delayBar->minimum(), 0);
    EXPECT_EQ(window.delayBar->maximum(), 10);
    EXPECT_EQ(window.delayBar->pageStep(), 2);
    EXPECT_EQ(window.cascadeBar->minimum(), 0);
    // Cascade settings run 0 to 100 hundredths, but the bar has 26 positions of 4 hundredths each,
    // so position 25 reads "1.00".
    EXPECT_EQ(window.cascadeBar->maximum(), 25);
    EXPECT_EQ(window.cascadeBar->pageStep(), 4);
    ASSERT_EQ(window.patchList->count(), 128);
    EXPECT_EQ(window.patchList->item(0)->text(), "1 Acoustic Grand Piano");
    EXPECT_EQ(window.patchList->item(127)->text(), "128 Gunshot");
    EXPECT_EQ(window.toolTip->textLabel->text(), " System master volume ");
}

TEST_F(ChordPropertiesTest, OpensOnTheStoredSettingsOrTheNearestValuesTheyPlayAs) {
    const struct {
        int delay, cascade, patch;
        int delayShown;
        const char* delayText;
        int cascadePosition;
        const char* cascadeText;
        int patchRow;
    } cases[] = {
        {0, 0, 0, 0, "0", 0, "0.00", 0},           {3, 8, 24, 3, "3", 2, "0.08", 24},
        {10, 100, 127, 10, "10", 25, "1.00", 127}, {-3, 37, 200, 0, "0", 9, "0.36", 127},
        {99, -40, -5, 10, "10", 0, "0.00", 0},
    };
    // Out-of-range values are clamped, and cascade goes to the nearest bar position: 37 lies
    // between positions 9 (36) and 10 (40), so the bar shows 9 and "0.36". A delay of 99 shows 10,
    // a patch of 200 selects row 127 and -5 selects row 0.
    for (const auto& c : cases) {
        context.settings.PublicDelay = c.delay;
        context.settings.ChordCascade = c.cascade;
        context.settings.PublicPatch = c.patch;
        // The snapshot is taken before the window exists, so the comparison below catches any
        // write made while the bar and list are set to their clamped values.
        const Settings before = context.settings;
        ChordPropertiesWindow window(context);
        open(window);
        EXPECT_EQ(window.delayBar->value(), c.delayShown) << c.delay;
        EXPECT_EQ(window.delayValueLabel->text(), c.delayText);
        EXPECT_EQ(window.cascadeBar->value(), c.cascadePosition) << c.cascade;
        EXPECT_EQ(window.cascadeValueLabel->text(), c.cascadeText);
        EXPECT_EQ(window.patchList->currentRow(), c.patchRow) << c.patch;
        EXPECT_EQ(context.settings, before) << "opening changes no setting";
        EXPECT_TRUE(midi->sent.empty());
    }
}

TEST_F(ChordPropertiesTest, MovingTheBarsSetsDelayAndCascadeAtOnce) {
    ChordPropertiesWindow window(context);
    // A bare setValue is enough: the setting is written on the value change, not on a release or a
    // close.
    window.delayBar->setValue(7);
    EXPECT_EQ(context.settings.PublicDelay, 7);
    EXPECT_EQ(window.delayValueLabel->text(), "7");
    // A page step of 4 positions moves the bar from 0 to 4, stored as 16 hundredths.
    window.cascadeBar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(context.settings.ChordCascade, 16);
    EXPECT_EQ(window.cascadeValueLabel->text(), "0.16");
    window.cascadeBar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(context.settings.ChordCascade, 100);
    EXPECT_EQ(window.cascadeValueLabel->text(), "1.00");
    // One single step down from position 25 lands on 24, stored as 96.
    window.cascadeBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(context.settings.ChordCascade, 96);
}

TEST_F(ChordPropertiesTest, ChoosingAPatchSilencesAndStoresItWithoutPlaying) {
    ChordPropertiesWindow window(context);
    open(window);
    window.patchList->setCurrentRow(24);
    EXPECT_EQ(context.settings.PublicPatch, 24);
    EXPECT_EQ(window.patchList->currentItem()->text(), "25 Acoustic Guitar (nylon)");
    // Only the silence words go out: the new patch is kept for the next Test, and no program
    // change or note is sent.
    EXPECT_EQ(midi->words(), SilenceWords());
}

TEST_F(ChordPropertiesTest, EveryClickOnThePatchListSilencesOnceAndStoresThePatch) {
    const struct {
        int selected, clicked;
    } cases[] = {
        {24, 24}, // the patch already chosen: the row does not change
        {24, 23},
        {0, 0},
        {200, 127}, // a hand-edited patch shows as the last row; a click on it stores it
    };
    for (const auto& c : cases) {
        context.settings.PublicPatch = c.selected;
        ChordPropertiesWindow window(context);
        open(window);
        QListWidgetItem* item = window.patchList->item(c.clicked);
        // Scrolling first keeps the clicked row inside the viewport, so the centre of
        // visualItemRect is a point the click can reach.
        window.patchList->scrollToItem(item);
        QTest::mouseClick(window.patchList->viewport(), Qt::LeftButton, {},
                          window.patchList->visualItemRect(item).center());
        EXPECT_EQ(context.settings.PublicPatch, c.clicked);
        EXPECT_EQ(midi->words(), SilenceWords()) << c.selected << " clicked " << c.clicked;
    }
}

TEST_F(ChordPropertiesTest, TestWaitsTheDelayThenStrumsOpenEWithTheCascade) {
    const struct {
        int delay, cascade, patch;
        double firstNote, spacing;
        int programSent;
    } cases[] = {
        {0, 0, 0, 0.0, 0.0, 0},
        {2, 8, 24, 2.0, 0.08, 24},
        {10, 100, 127, 10.0, 1.0, 127},
        {-3, 37, 200, 0.0, 0.36, 127}, // out of range: no wait, nearest step, last program
    };
    for (const auto& c : cases) {
        context.settings.PublicDelay = c.delay;
        context.settings.ChordCascade = c.cascade;
        context.settings.PublicPatch = c.patch;
        ChordPropertiesWindow window(context);
        open(window);
        // Times come from the fixture's clock, so the waits are measured from this start rather
        // than in real time.
        const double start = clock.seconds();
        QTest::keyClick(window.testButton, Qt::Key_T);
        EXPECT_EQ(midi->words(), Concat(SilenceWords(), OpenEWords(c.programSent)))
            << "delay " << c.delay;
        // 331 words are two runs of 162 silence words, the program change and six note-ons, so the
        // first note-on sits at index 162 + 162 + 1 = 325.
        ASSERT_EQ(midi->sent.size(), 162u + 162u + 1u + 6u);
        for (std::size_t string = 0; string < 6; ++string) {
            // Note k is expected at delay + k × spacing; with delay 2 and cascade 8 the six notes
            // fall at 2.00, 2.08, and so on up to 2.40 seconds.
            EXPECT_NEAR(midi->sent[325 + string].time - start,
                        c.firstNote + c.spacing * static_cast<double>(string), 1e-3)
                << "string " << 6 - string;
        }
    }
}

TEST_F(ChordPropertiesTest, CloseSilencesAndOnlyTheAccessKeysAct) {
    ChordPropertiesWindow window(context);
    open(window);
    // Each letter goes either to a button whose access key it is not, or with Ctrl held. None of
    // these three presses may run Test or Close, as the empty MIDI log and the still visible
    // window confirm.
    QTest::keyClick(window.closeButton, Qt::Key_T);
    QTest::keyClick(window.testButton, Qt::Key_C);
    QTest::keyClick(window.testButton, Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(midi->sent.empty());
    EXPECT_TRUE(window.isVisible());
    QTest::keyClick(window.closeButton, Qt::Key_C);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(midi->words(), SilenceWords());
}

TEST_F(ChordPropertiesTest, TheSliderToolTipIsOfferedOncePerVisitFromTheBackground) {
    context.settings.ShowToolTips = 1;
    ChordPropertiesWindow window(context);
    open(window);
    const auto hover = [](QWidget* widget) {
        SendMouse(widget, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    };
    hover(window.volumeSlider);
    EXPECT_TRUE(window.toolTip->showTimer->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.toolTip->isVisible(); }));
    EXPECT_LT(window.toolTip->geometry().right(), window.sliderFrame->x());

    // Erasing hides the tip but keeps the slider marked as offered, so the next hover over it
    // starts no timer.
    window.toolTip->erase();
    hover(window.volumeSlider);
    EXPECT_FALSE(window.toolTip->showTimer->isActive()) << "offered once per visit";
    // Passing over the frame does not clear that mark; only a move over the window itself re-arms
    // the offer, as the following hover pair shows.
    hover(window.sliderFrame);
    hover(window.volumeSlider);
    EXPECT_FALSE(window.toolTip->showTimer->isActive()) << "the frame is not the background";
    hover(&window);
    hover(window.volumeSlider);
    EXPECT_TRUE(window.toolTip->showTimer->isActive());

    const QPoint knob = window.volumeSlider->knobPicture->geometry().center();
    // The press lands on the knob's centre in slider coordinates and cancels the pending show. The
    // release afterwards leaves no button held.
    SendMouse(window.volumeSlider, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(window.toolTip->showTimer->isActive()) << "pressing the knob hides the tip";
    SendMouse(window.volumeSlider, QEvent::MouseButtonRelease, knob, Qt::LeftButton, Qt::NoButton);
}

TEST_F(ChordPropertiesTest, NoToolTipWhenTheyAreSwitchedOff) {
    ChordPropertiesWindow window(context);
    open(window);
    // The background is visited first, so the slider would be offered if tips were on; with
    // ShowToolTips not set to 1 here, no timer starts.
    SendMouse(&window, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    SendMouse(window.volumeSlider, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    EXPECT_FALSE(window.toolTip->showTimer->isActive());
}

TEST_F(ChordPropertiesTest, WithoutAMasterVolumeTheWindowIsNarrowerAndHasNoSlider) {
    ChordPropertiesWindow wide(context);
    // The window reads the mixer when it is built, so changing the first device after building
    // `wide` affects only `narrow`.
    mixer->devices[0].technology = kOtherDeviceTechnology;
    ChordPropertiesWindow narrow(context);
    ASSERT_NE(wide.volumeSlider, nullptr);
    EXPECT_EQ(narrow.sliderFrame, nullptr);
    EXPECT_EQ(narrow.volumeSlider, nullptr);
    // 88 pixels is 1320 twips at fifteen twips per pixel, the same scale the fingerboard checks
    // use.
    EXPECT_EQ(wide.width() - narrow.width(), 88); // 1320 twips
    open(narrow);
    // A background move and a Test press both run with no slider present, and Test still sends the
    // full stream.
    SendMouse(&narrow, QEvent::MouseMove, QPoint(2, 2), Qt::NoButton, Qt::NoButton);
    QTest::keyClick(narrow.testButton, Qt::Key_T);
    EXPECT_EQ(midi->words(), Concat(SilenceWords(), OpenEWords(0))) << "Test works all the same";
}

} // namespace
} // namespace fbs::test
