/*
 * Tests the tuner window over the fixture's recording MIDI output and in-memory mixer. The tests
 * check the MIDI words that each button, key, patch choice, activation and close sends, and how
 * buttons stay down or pop up. They also cover tool tips, focus tracking, and the layout with and
 * without a master volume. Every tone is expected as the same sequence: the silence words, a
 * program change to the tuner patch, then a note on at velocity 127. TunerListening feeds a
 * prepared recording to a Listen window opened beside the tuner and steps its listening by hand.
 */
#include "tests/support/PlayingCapture.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/SoundFonts.h"
#include "tests/ui/InputsListed.h"
#include "tests/ui/SoundWindowFixture.h"
#include "ui/widgets/CentsMeter.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/ToolbarButton.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/TunerWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

class TunerTest : public SoundWindowFixture {
protected:
    // The patch must be set before the window is built, which reads it, and open() then clears
    // whatever the activation sent.
    void SetUp() override {
        context.settings.TunerPatch = 24;
        tuner = std::make_unique<TunerWindow>(context);
        open(*tuner);
    }

    // Button 1-8 as the window numbers them: strings 1-6, start, stop.
    ToolbarButton* button(int index) const {
        // The start and stop buttons are numbered 7 and 8 by the window, so they are checked
        // first.
        if (index == TunerWindow::StartButton)
            return tuner->startButton;
        if (index == TunerWindow::StopButton)
            return tuner->stopButton;
        // Strings 1 to 6 sit at indices 0 to 5 of stringButtons.
        return tuner->stringButtons[static_cast<std::size_t>(index - 1)];
    }
    QPoint centre(int index) const { return button(index)->rect().center(); }
    void press(int index, QPoint at) {
        SendMouse(button(index), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void moveHeld(int index, QPoint at) {
        SendMouse(button(index), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    void release(int index, QPoint at) {
        SendMouse(button(index), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void hover(QWidget* widget) {
        SendMouse(widget, QEvent::MouseMove, widget->rect().center(), Qt::NoButton, Qt::NoButton);
    }

    // For example, ToneWords(24, 64) is the 162 silence words, then program change 24, then note
    // 64 at velocity 127.
    static std::vector<std::uint32_t> ToneWords(int patch, int note) {
        return Concat(SilenceWords(), {ProgramChangeWord(patch), NoteOnWord(note, 127)});
    }

    std::unique_ptr<TunerWindow> tuner;
};

TEST_F(TunerTest, OpensOnString1WithItsReadOutAndPlaysNothing) {
    EXPECT_EQ(tuner->windowTitle(), "Tuner");
    EXPECT_EQ(tuner->selectedString(), 1);
    // String 1 is high E, note 64, at 329.6276 Hz.
    EXPECT_EQ(tuner->readOut->text(), "E     329.6276 Hz");
    for (int index = 1; index <= 8; ++index)
        EXPECT_EQ(tuner->isButtonDown(index), index == 1) << index;
    // There is one row for each of the 128 MIDI programs, and the stored patch 24 is selected.
    EXPECT_EQ(tuner->patchList->count(), 128);
    EXPECT_EQ(tuner->patchList->currentRow(), 24);
    EXPECT_EQ(tuner->closeButton->text(), "&Close");
    // Opening selects string 1 without sounding it.
    EXPECT_TRUE(midi->sent.empty());
}

TEST_F(TunerTest, EachStringButtonSoundsItsStringAndShowsItsFrequency) {
    // Each string is paired with its MIDI note, from 40 for string 6 up to 64 for string 1, and
    // with the read-out of its frequency.
    const struct {
        int string;
        int note;
        const char* readOut;
    } cases[] = {
        {6, 40, "E     82.4069 Hz"},  {5, 45, "A     110.0000 Hz"}, {4, 50, "D     146.8324 Hz"},
        {3, 55, "G     195.9977 Hz"}, {2, 59, "B     246.9417 Hz"}, {1, 64, "E     329.6276 Hz"},
    };
    for (const auto& c : cases) {
        midi->sent.clear();
        press(c.string, centre(c.string));
        // A press alone, with no release, sounds the tone and moves the read-out.
        EXPECT_EQ(midi->words(), ToneWords(24, c.note)) << "string " << c.string;
        EXPECT_EQ(tuner->readOut->text(), c.readOut);
        for (int index = 1; index <= 6; ++index)
            EXPECT_EQ(tuner->isButtonDown(index), index == c.string);
    }
}

TEST_F(TunerTest, PressingTheSelectedStringAgainPlaysNothingNew) {
    // String 6 is selected first, so pressing it again must send nothing.
    press(6, centre(6));
    midi->sent.clear();
    press(6, centre(6));
    EXPECT_TRUE(midi->sent.empty());
    SendMouse(button(5), QEvent::MouseButtonPress, centre(5), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(midi->sent.empty()) << "only the left button selects";
}

TEST_F(TunerTest, StartReplaysTheSelectedStringAndStopSilencesIt) {
    // A press and release select string 3, note 55, and Start then replays that note rather than
    // string 1's.
    press(3, centre(3));
    release(3, centre(3));
    midi->sent.clear();
    press(TunerWindow::StartButton, centre(7));
    EXPECT_EQ(midi->words(), ToneWords(24, 55));
    // Start stays down while the button is held and pops up on release.
    EXPECT_TRUE(tuner->isButtonDown(7));
    release(7, centre(7));
    EXPECT_FALSE(tuner->isButtonDown(7));

    midi->sent.clear();
    press(TunerWindow::StopButton, centre(8));
    // Stop sends only the silence words, with no program change or note.
    EXPECT_EQ(midi->words(), SilenceWords());
    release(8, centre(8));
}

// Wherever the focus is, 1-6 choose a string as its button does, P plays it and S stops it.
TEST_F(TunerTest, KeysChooseAStringAndStartAndStopItsTone) {
    // The keys are tried with the focus on a push button and on the patch list, which would
    // otherwise take letters and digits for itself.
    for (QWidget* focus :
         {static_cast<QWidget*>(tuner->closeButton), static_cast<QWidget*>(tuner->patchList)}) {
        focus->setFocus();
        midi->sent.clear();
        QTest::keyClick(focus, Qt::Key_5);
        EXPECT_EQ(tuner->selectedString(), 5);
        EXPECT_EQ(tuner->readOut->text(), "A     110.0000 Hz");
        EXPECT_EQ(midi->words(), ToneWords(24, 45));
        midi->sent.clear();
        QTest::keyClick(focus, Qt::Key_S);
        EXPECT_EQ(midi->words(), SilenceWords());
        midi->sent.clear();
        QTest::keyClick(focus, Qt::Key_P);
        EXPECT_EQ(midi->words(), ToneWords(24, 45));
        QTest::keyClick(focus, Qt::Key_1);
        // Key 1 picked string 1 and left the list on row 24.
        EXPECT_EQ(tuner->patchList->currentRow(), 24);
    }
}

TEST_F(TunerTest, ATonePressedOnStartRingsOnWhenDraggedOffAndReleased) {
    press(TunerWindow::StartButton, centre(7));
    ASSERT_EQ(midi->words(), ToneWords(24, 64));
    // This point is 5 pixels past the button's right edge, level with its centre.
    const QPoint outside(button(7)->width() + 5, centre(7).y());
    moveHeld(7, outside);
    // Dragging off raises the button and dragging back lowers it, as a push button behaves.
    EXPECT_FALSE(tuner->isButtonDown(7));
    moveHeld(7, centre(7));
    EXPECT_TRUE(tuner->isButtonDown(7));
    moveHeld(7, outside);
    release(7, outside);
    EXPECT_FALSE(tuner->isButtonDown(7));
    EXPECT_EQ(midi->words(), ToneWords(24, 64)) << "nothing is played or silenced after the press";
}

TEST_F(TunerTest, ANewPatchIsStoredAndHeardAtOnceButTheSameOneIsNot) {
    press(5, centre(5));
    midi->sent.clear();
    // Choosing the row that is already current must send nothing.
    tuner->patchList->setCurrentRow(24);
    EXPECT_TRUE(midi->sent.empty());
    // A new row is stored as TunerPatch and replays the selected string 5, note 45, with patch 40.
    tuner->patchList->setCurrentRow(40);
    EXPECT_EQ(context.settings.TunerPatch, 40);
    EXPECT_EQ(midi->words(), ToneWords(40, 45));
}

TEST_F(TunerTest, ComingBackToTheWindowOrClosingItSilencesTheTone) {
    press(2, centre(2));
    midi->sent.clear();
    // An activation event while a tone rings silences it.
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(tuner.get(), &activation);
    EXPECT_EQ(midi->words(), SilenceWords());

    midi->sent.clear();
    // Shift+C on the close button closes the window, which sends the silence words as well.
    QTest::keyClick(tuner->closeButton, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_FALSE(tuner->isVisible());
    EXPECT_EQ(midi->words(), SilenceWords());
}

TEST_F(TunerTest, ToolTipsAreOfferedOncePerControlAndOnlyWhenSwitchedOn) {
    // Tool tips are off under the fixture's settings.
    hover(button(4));
    EXPECT_FALSE(tuner->toolTip->showTimer->isActive()) << "tool tips are off";

    context.settings.ShowToolTips = 1;
    // Button 4 was hovered while tips were off, so it counts as already offered. Hovering the
    // panel in between lets it be offered again.
    hover(button(4));
    EXPECT_FALSE(tuner->toolTip->showTimer->isActive())
        << "the control offered last is not offered again, even after the setting changed";
    hover(tuner->panel);
    hover(button(4));
    // The show timer starts on the offer, and the tip appears when the timer fires.
    EXPECT_TRUE(tuner->toolTip->showTimer->isActive());
    EXPECT_EQ(tuner->toolTip->textLabel->text(), " Selects the 4th string ");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tuner->toolTip->isVisible(); }));
    // The tip's bottom lies above the button's top, both in the tuner's coordinates.
    EXPECT_LT(tuner->toolTip->geometry().bottom(), button(4)->mapTo(tuner.get(), QPoint()).y())
        << "the tip stands above the button";

    hover(button(8));
    EXPECT_EQ(tuner->toolTip->textLabel->text(), " Stops the tone ");
    // Pressing any button hides the tip and stops its timer.
    press(8, centre(8));
    EXPECT_FALSE(tuner->toolTip->isVisible());
    EXPECT_FALSE(tuner->toolTip->showTimer->isActive());
    release(8, centre(8));

    hover(tuner->volumeSlider);
    EXPECT_EQ(tuner->toolTip->textLabel->text(), " System master volume ");
    // For the volume slider the tip is placed to the left instead of above.
    EXPECT_LT(tuner->toolTip->x(), tuner->volumeSlider->mapTo(tuner.get(), QPoint()).x())
        << "the tip stands left of the track";
}

TEST_F(TunerTest, ItsControlsRecordTheFocusAndThePanelHandsItBack) {
    // The window is activated first so that focus changes take effect and reach the controls.
    tuner->activateWindow();
    tuner->patchList->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(context.LastFocusedControl, tuner->patchList);
    tuner->volumeSlider->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(context.LastFocusedControl, tuner->volumeSlider);
    tuner->closeButton->setFocus();
    // Focus given to the panel is handed back to the last control, the close button, and
    // LastFocusedControl stays on it.
    tuner->panel->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(context.LastFocusedControl, tuner->closeButton);
    EXPECT_TRUE(tuner->closeButton->hasFocus());
}

// Tuning by ear: the Listen window beside the tuner reads the string plucked into the microphone
// against the string chosen in the tuner, which stays in use.
class TunerListening : public TunerTest {
protected:
    // The capture is made only when the Listen window asks the context for one. The factory keeps
    // a raw pointer so tests can check whether capture is running.
    void SetUp() override {
        TunerTest::SetUp();
        context.makeCapture = [this] {
            auto made = std::make_unique<PlayingCapture>();
            // The recording is copied into the capture when it is made, so it must be filled
            // before the Listen window opens.
            made->recording = recording;
            capture = made.get();
            return made;
        };
    }

    // The Listen window hears what the capture hands over for about `seconds`.
    void hear(double seconds) const {
        // This is the number of whole slices in the given time, rounded down, and each listenNow
        // call handles one slice.
        const auto slices =
            static_cast<std::size_t>(seconds * AudioCapture::kSampleRate) / PlayingCapture::kSlice;
        for (std::size_t k = 0; k < slices; ++k)
            tuner->listenWindow()->listenNow();
    }

    std::vector<float> recording;
    PlayingCapture* capture = nullptr;
};

TEST_F(TunerListening, ReadsThePluckedStringAgainstTheChosenStringsNote) {
    FBS_REQUIRE_SOUNDFONT();
    // The pluck is note 40, string 6's low E, bent 30 cents flat, rendered at the capture's sample
    // rate.
    const std::vector<float> pluck =
        RenderPluck(0, 40, -30, static_cast<int>(AudioCapture::kSampleRate));
    recording = pluck;
    // Two plucks back to back give one for each string the test checks.
    recording.insert(recording.end(), pluck.begin(), pluck.end());
    const double pluckSeconds = static_cast<double>(pluck.size()) / AudioCapture::kSampleRate;

    // Placing the tuner at the origin makes the Listen window's position beside it checkable.
    tuner->move(0, 0);
    // Ctrl+L opens the Listen window from the keyboard.
    QTest::keyClick(tuner->closeButton, Qt::Key_L, Qt::ControlModifier);
    ListenWindow* listen = tuner->listenWindow();
    ASSERT_NE(listen, nullptr);
    ASSERT_TRUE(InputsListed(*listen));
    EXPECT_TRUE(listen->isVisible());
    EXPECT_FALSE(listen->isModal());
    // The Listen window's frame starts one pixel right of the tuner's frame.
    EXPECT_EQ(listen->frameGeometry().topLeft(), tuner->frameGeometry().topRight() + QPoint(1, 0))
        << "beside the tuner";
    EXPECT_TRUE(capture->running);
    EXPECT_EQ(listen->tunerLabel->text(), "Tuner: string 1, E4, 329.63 Hz");
    EXPECT_FALSE(listen->chordLabel->isVisible()) << "a single string is not named as a chord";

    // The tuner's keys work wherever the focus is, in the Listen window too, should the window
    // system give it the focus.
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeWindow(), nullptr);
    // The key goes to whichever window is active, which may be the Listen window.
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_6);
    // Choosing string 6 retargets the Listen window, which asks for that string to be plucked
    // until it hears one.
    EXPECT_EQ(listen->tunerLabel->text(), "Tuner: string 6, E2, 82.41 Hz");
    EXPECT_EQ(listen->pitchLabel->text(), "Pluck string 6");
    hear(pluckSeconds);
    const QRegularExpressionMatch flat =
        QRegularExpression(QStringLiteral("^(\\d+) cents flat: tune up$"))
            .match(listen->pitchLabel->text());
    ASSERT_TRUE(flat.hasMatch()) << listen->pitchLabel->text().toStdString();
    // The synthesiser's low E, bent 30 cents flat, rings some 27 cents flat (PitchFollower's
    // test measures it).
    EXPECT_NEAR(flat.captured(1).toInt(), 28, 3);
    // The meter shows the same number of cents, negative for flat.
    EXPECT_EQ(listen->centsMeter->value(), -flat.captured(1).toInt());

    QTest::keyClick(QApplication::activeWindow(), Qt::Key_5);
    EXPECT_EQ(listen->tunerLabel->text(), "Tuner: string 5, A2, 110.00 Hz");
    // The same low E heard against string 5's A2 is a whole 5 semitones flat, so it is named by
    // note, and the meter reads -50.
    hear(pluckSeconds);
    EXPECT_EQ(listen->pitchLabel->text(), "heard E2, 5 semitones flat of A2: tune up");
    EXPECT_EQ(listen->centsMeter->value(), -50);

    // Closing the tuner also closes the Listen window and stops the capture.
    tuner->closeButton->click();
    EXPECT_FALSE(listen->isVisible());
    EXPECT_FALSE(capture->running) << "the microphone is let go with the tuner";
}

TEST_F(TunerListening, TheListenButtonOpensTheWindowAgainOnceItIsClosed) {
    // The Listen button shares the Close button's row and height and sits to its left.
    EXPECT_EQ(tuner->listenButton->text(), "&Listen...");
    EXPECT_EQ(tuner->listenButton->geometry().height(), tuner->closeButton->height());
    EXPECT_EQ(tuner->listenButton->y(), tuner->closeButton->y());
    EXPECT_LT(tuner->listenButton->geometry().right(), tuner->closeButton->x());

    tuner->listenButton->click();
    // Closing only the Listen window stops capture and leaves the tuner open.
    tuner->listenWindow()->closeButton->click();
    EXPECT_FALSE(capture->running);
    EXPECT_TRUE(tuner->isVisible()) << "the tuner stays open";

    // Key 3, pressed with the focus in the patch list, picks string 3, which the reopened window
    // then shows.
    QTest::keyClick(tuner->patchList, Qt::Key_3);
    tuner->listenButton->click();
    ASSERT_NE(tuner->listenWindow(), nullptr);
    ASSERT_TRUE(InputsListed(*tuner->listenWindow()));
    EXPECT_TRUE(tuner->listenWindow()->isVisible());
    EXPECT_TRUE(capture->running);
    EXPECT_EQ(tuner->listenWindow()->tunerLabel->text(), "Tuner: string 3, G3, 196.00 Hz");
}

class TunerSettingsTest : public SoundWindowFixture {};

TEST_F(TunerSettingsTest, AnInstrumentOutOfRangeShowsAndPlaysTheNearest) {
    // 200 lies past the last of the 128 patches.
    context.settings.TunerPatch = 200;
    TunerWindow tuner(context);
    open(tuner);
    // The list shows the nearest row, 127.
    EXPECT_EQ(tuner.patchList->currentRow(), 127);
    // String 6 plays note 40 with patch 127.
    tuner.PlayTunerTone(6);
    EXPECT_EQ(midi->words(), Concat(SilenceWords(), {ProgramChangeWord(127), NoteOnWord(40, 127)}));
    EXPECT_EQ(context.settings.TunerPatch, 200) << "opening changes no setting";
}

TEST_F(TunerSettingsTest, WithoutAMasterVolumeTheTunerIsNarrowerAndHasNoTrack) {
    int narrowWidth = 0;
    {
        // Both windows are built in this block so they are destroyed before the mixer is reset
        // below.
        TunerWindow wide(context);
        // The device's technology changes between the two constructions, so only the second window
        // finds no master volume, since each window checks when it is built.
        mixer->devices[0].technology = kOtherDeviceTechnology;
        TunerWindow narrow(context);
        ASSERT_NE(wide.volumeSlider, nullptr);
        EXPECT_EQ(narrow.volumeSlider, nullptr);
        EXPECT_EQ(wide.width() - narrow.width(), 41); // 615 twips
        EXPECT_EQ(wide.panel->width() - narrow.panel->width(), 41);
        EXPECT_EQ(wide.patchList->width() - narrow.patchList->width(), 41);
        // The close button moves by half the width difference.
        EXPECT_NEAR(wide.closeButton->x() - narrow.closeButton->x(), 20.5, 0.5); // 307.5 twips
        narrowWidth = narrow.width();
    }
    // The windows that listen to the mixer are gone before it goes, as in the program.
    context.mixer.reset();
    // With no mixer at all, the window is as narrow as it is without a master volume.
    TunerWindow noMixer(context);
    EXPECT_EQ(noMixer.width(), narrowWidth);
}

} // namespace
} // namespace fbs::test
