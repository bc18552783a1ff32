/*
 * Checks the chord viewer built by the viewer fixture: which toolbar buttons are enabled before
 * and after a chord is chosen, and the name, formula and scale labels. It also covers stepping
 * through alternatives by keys and clicks, tool-tip timing and placement, enharmonic spelling, the
 * left-handed mirror, the drawn fingerboard and the MIDI that Play sends. Drawing is observed
 * through a RecordingSurface attached to the board, which logs each Box and Line call with its
 * coordinates, in twips, and its colour. The fixture's choose sets up a chord, and `context.chord`
 * is read back to see which alternative is current.
 */
#include "core/fingering/Fingering.h"
#include "core/sound/Playback.h"
#include "tests/support/RecordingSurface.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/windows/ChordMenu.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using Viewer = ViewerFixture;
using B = ChordViewer::Button;

// Returns the enabled states in the order down, first, up, last, so {false, false, true, true}
// means the first alternative is showing and later ones exist.
std::array<bool, 4> stepButtons(const ChordViewer& viewer) {
    return {viewer.isButtonEnabled(B::DownTheNeck), viewer.isButtonEnabled(B::FirstAlternative),
            viewer.isButtonEnabled(B::UpTheNeck), viewer.isButtonEnabled(B::LastAlternative)};
}

TEST_F(Viewer, BeforeAnyChordOnlyTheWindowButtonsAreOffered) {
    EXPECT_TRUE(viewer->isButtonEnabled(B::ChordMenu));
    // The loop relies on the Button values from DownTheNeck to AddToList being contiguous, so each
    // chord-dependent button is covered.
    for (int i = B::DownTheNeck; i <= B::AddToList; ++i)
        EXPECT_FALSE(viewer->isButtonEnabled(i)) << i;
    EXPECT_TRUE(viewer->isButtonEnabled(B::Tuner));
    EXPECT_FALSE(viewer->alternativeLabel->isVisible());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Viewer"));
}

TEST_F(Viewer, ShowsNameFormulaScaleAndCounterOfTheChosenChord) {
    choose(2, 4);

    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Bb minor 7 "));
    EXPECT_EQ(viewer->inversionLabel->text(), QStringLiteral("Root Position"));
    EXPECT_EQ(viewer->alternativeLabel->text(), QStringLiteral("1"));
    EXPECT_EQ(viewer->alternativeCountLabel->text(),
              QString::number(context.chord.AlternativeCount()));
    // Labels have fixed widths, so the expected strings include their spaces; rows past the four
    // tones of a seventh chord must be blank.
    const QStringList degrees{QStringLiteral("   R"), QStringLiteral("  b3"),
                              QStringLiteral("   5"), QStringLiteral("  b7")};
    const QStringList notes{QStringLiteral(" Bb "), QStringLiteral(" Db "), QStringLiteral(" F  "),
                            QStringLiteral(" Ab ")};
    for (int i = 0; i < ChordViewer::FormulaRows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(viewer->formulaDegreeLabels[at]->text(), i < 4 ? degrees[i] : QString());
        EXPECT_EQ(viewer->formulaNoteLabels[at]->text(), i < 4 ? notes[i] : QString());
    }
    // Scale labels run past the octave: index 7 repeats the root and index 12 carries on into the
    // second octave.
    EXPECT_EQ(viewer->scaleNoteLabels[0]->text(), QStringLiteral("Bb "));
    EXPECT_EQ(viewer->scaleNoteLabels[6]->text(), QStringLiteral("A  "));
    EXPECT_EQ(viewer->scaleNoteLabels[7]->text(), QStringLiteral("Bb "));
    EXPECT_EQ(viewer->scaleNoteLabels[12]->text(), QStringLiteral("G  "));
    EXPECT_TRUE(viewer->isButtonEnabled(B::Play));
    EXPECT_TRUE(viewer->isButtonEnabled(B::AddToList));
    EXPECT_TRUE(viewer->isButtonEnabled(B::Enharmonic));
    EXPECT_EQ(stepButtons(*viewer), (std::array<bool, 4>{false, false, true, true}));
}

// The richest chord fills every row of the formula, root at the bottom.
TEST_F(Viewer, ShowsEverySevenTonesOfAThirteenth) {
    constexpr int C = 4, Thirteen = 29;
    choose(C, Thirteen);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" C 13 "));
    const char* const degrees[] = {"R", "3", "5", "b7", "9", "11", "13"};
    const char* const notes[] = {"C", "E", "G", "Bb", "D", "F", "A"};
    // The expected arrays hold seven entries, so this loop assumes FormulaRows is seven.
    for (std::size_t row = 0; row < ChordViewer::FormulaRows; ++row) {
        EXPECT_EQ(viewer->formulaDegreeLabels[row]->text().trimmed(),
                  QString::fromLatin1(degrees[row]));
        EXPECT_EQ(viewer->formulaNoteLabels[row]->text().trimmed(),
                  QString::fromLatin1(notes[row]));
        // isVisibleTo judges visibility relative to the viewer, so it holds even if the viewer
        // itself is not shown on screen.
        EXPECT_TRUE(viewer->formulaNoteLabels[row]->isVisibleTo(viewer.get()));
    }
}

TEST_F(Viewer, StepsByClicksAndKeysOnlyWhereAStepIsOffered) {
    choose(2, 4);
    const int count = context.chord.AlternativeCount();
    ASSERT_GE(count, 3);
    struct Step {
        int key;
        Qt::KeyboardModifiers modifiers;
        int expected;
    };
    // Traced from alternative 1: Down and Home do nothing, Up reaches 2, Shift+Up is ignored,
    // Ctrl+End jumps to the last, Up there does nothing and Down gives count - 1. Then
    // Ctrl+Shift+Home returns to 1 and Alt+End is ignored, so Home and End accept Ctrl and Shift
    // but not Alt.
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, 1}, // nothing below the first
        {Qt::Key_Home, Qt::NoModifier, 1}, // already there
        {Qt::Key_Up, Qt::NoModifier, 2},
        {Qt::Key_Up, Qt::ShiftModifier, 2}, // arrows take no modifier
        {Qt::Key_End, Qt::ControlModifier, count},
        {Qt::Key_Up, Qt::NoModifier, count}, // nothing above the last
        {Qt::Key_Down, Qt::NoModifier, count - 1},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::Key_End, Qt::AltModifier, 1},
    };
    for (const Step& step : steps) {
        QTest::keyClick(viewer.get(), static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_EQ(context.chord.CurrentAlternative, step.expected) << step.key;
        EXPECT_EQ(viewer->alternativeLabel->text(), QString::number(step.expected));
    }
    // The key sequence ends on alternative 1, so only the up and last buttons are enabled.
    EXPECT_EQ(stepButtons(*viewer), (std::array<bool, 4>{false, false, true, true}));

    // A mouse click on the last button reaches the same alternative and swaps which pairs are
    // enabled.
    QTest::mouseClick(viewer->buttons[B::LastAlternative], Qt::LeftButton);
    EXPECT_EQ(context.chord.CurrentAlternative, count);
    EXPECT_EQ(stepButtons(*viewer), (std::array<bool, 4>{true, true, false, false}));
}

TEST_F(Viewer, APressReleasedOffTheButtonRunsNothing) {
    choose(2, 4);
    QWidget* up = viewer->buttons[B::UpTheNeck];
    QTest::mousePress(up, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(viewer->isButtonPressed(B::UpTheNeck));
    // Moving off the button with the left button still held drops its pressed look.
    QMouseEvent away(QEvent::MouseMove, QPointF(-30, 5), up->mapToGlobal(QPointF(-30, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(up, &away);
    EXPECT_FALSE(viewer->isButtonPressed(B::UpTheNeck));
    // A release outside the face runs no step, so the alternative stays 1; the full click inside
    // that follows steps to 2 and leaves the button unpressed.
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-30, 5));
    EXPECT_EQ(context.chord.CurrentAlternative, 1);

    QTest::mouseClick(up, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(context.chord.CurrentAlternative, 2);
    EXPECT_FALSE(viewer->isButtonPressed(B::UpTheNeck));
}

// The pointer moving over `widget` with no button held.
void hover(QWidget* widget, QPoint at = {5, 5}) {
    // The event goes straight to the widget, with global coordinates mapped from `at`, so no real
    // cursor movement or focus is needed.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

TEST_F(Viewer, ToolTipsStandBesideTheToolbarAndAreOfferedOncePerButton) {
    ToolTipBox* tip = viewer->toolTip;
    QWidget* play = viewer->buttons[B::Play];
    hover(play);
    EXPECT_FALSE(tip->showTimer->isActive()) << "tool tips are off";

    context.settings.ShowToolTips = 1;
    hover(play);
    // Hovering while tips are off still records Play as the button last offered. After tips are
    // switched on, the same button starts nothing until the pointer passes over the viewer
    // background.
    EXPECT_FALSE(tip->showTimer->isActive())
        << "the button offered last is not offered again, even after the setting changed";
    hover(viewer.get());
    hover(play);
    EXPECT_TRUE(tip->showTimer->isActive());
    EXPECT_EQ(tip->textLabel->text(), QStringLiteral(" Plays the chord "));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip->isVisible(); }));
    // Once the tip is shown, the show timer has stopped and the hide timer runs in its place.
    EXPECT_FALSE(tip->showTimer->isActive());
    EXPECT_TRUE(tip->hideTimer->isActive());
    EXPECT_EQ(tip->x() + tip->width() + 8, viewer->toolbar->x())
        << "120 twips left of the toolbar, on the board's side";
    // The tip is centred vertically on the hovered button, allowing one pixel for rounding.
    EXPECT_NEAR(tip->geometry().center().y(), play->mapTo(viewer.get(), play->rect().center()).y(),
                1);
    hover(play, {6, 6});
    EXPECT_TRUE(tip->isVisible()) << "moving on over the same button leaves the tip";

    // A press hides the tip at once and also stops its hide timer.
    QTest::mousePress(play, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(tip->isVisible()) << "a press hides the tip";
    EXPECT_FALSE(tip->hideTimer->isActive());
    QTest::mouseRelease(play, Qt::LeftButton, {}, QPoint(5, 5));

    context.settings.Fingering = 1;
    viewer->MirrorViewer();
    hover(viewer->toolbar);
    hover(viewer->buttons[B::Tuner]);
    EXPECT_EQ(tip->textLabel->text(), QStringLiteral(" Displays the Tuner window "));
    EXPECT_EQ(tip->x(), viewer->toolbar->x() + viewer->toolbar->width() + 8)
        << "left-handed, the toolbar and the board change sides and so does the tip";
    hover(viewer.get());
    EXPECT_FALSE(tip->showTimer->isActive()) << "the background erases the tip";
}

TEST_F(Viewer, AClickHidesTheTipWithoutOfferingItAgainOnTheNextMove) {
    choose(2, 4);
    context.settings.ShowToolTips = 1;
    ToolTipBox* tip = viewer->toolTip;
    for (int button : {B::Play, B::DownTheNeck}) { // enabled, disabled at the first alternative
        SCOPED_TRACE(button);
        QWidget* face = viewer->buttons[static_cast<std::size_t>(button)];
        // Each pass starts on the background so the button is offered afresh and its show timer
        // runs.
        hover(viewer.get());
        hover(face);
        ASSERT_TRUE(tip->showTimer->isActive());
        // A click on either button, the disabled DownTheNeck included, hides the tip and cancels a
        // pending show.
        QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(tip->isVisible());
        EXPECT_FALSE(tip->showTimer->isActive());

        hover(face, {6, 6});
        EXPECT_FALSE(tip->showTimer->isActive()) << "the tip of this button was offered already";
        EXPECT_FALSE(tip->isVisible());
    }
}

TEST_F(Viewer, EnharmonicSwapRewritesNameNotesAndScale) {
    choose(2, 4);
    // The swap respells the root, and every note spelled from it follows, including the fifth in
    // formula row 2 and the second scale note.
    viewer->clickButton(B::Enharmonic);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" A# minor 7 "));
    EXPECT_EQ(viewer->formulaNoteLabels[2]->text(), QStringLiteral(" E# "));
    EXPECT_EQ(viewer->scaleNoteLabels[1]->text(), QStringLiteral("B# "));

    // For each of these roots, with chord type 1, the Enharmonic button stays disabled.
    for (int root : {1, 3, 4, 6, 8, 9, 11}) {
        choose(root, 1);
        EXPECT_FALSE(viewer->isButtonEnabled(B::Enharmonic)) << root;
    }
}

TEST_F(Viewer, LeftHandedMirrorsMarksFingersAndDegreesButNotTheBoard) {
    RecordingSurface rightBoard;
    // The observer is attached before the first draw so the right-handed board's calls are
    // recorded for comparison.
    viewer->board->setObserver(&rightBoard);
    viewer->DrawFingerboard();
    choose(4, 1); // C major, alternative 1: x32010
    const QString rightMarks = marks();
    std::array<std::array<bool, 6>, 5> rightFingers{};
    for (std::size_t row = 0; row < 5; ++row) {
        for (std::size_t column = 0; column < 6; ++column)
            rightFingers[row][column] = viewer->fingerLabels[row][column]->isVisible();
    }
    // degreePictures[0] is kept so the same image can be looked for at index 5 after mirroring.
    const QImage rightBass = viewer->degreePictures[0]->pixmap().toImage();

    context.settings.Fingering = 1;
    viewer->MirrorViewer();
    RecordingSurface leftBoard;
    viewer->board->setObserver(&leftBoard);
    viewer->DrawFingerboard();

    EXPECT_EQ(rightMarks, QStringLiteral("x3201o").replace(QLatin1Char('0'), QLatin1Char('o')));
    // Left-handed, the marks read in reverse string order.
    QString reversed = rightMarks;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(marks(), reversed);
    for (std::size_t row = 0; row < 5; ++row) {
        for (std::size_t column = 0; column < 6; ++column) {
            // After mirroring, column c shows what column 5 - c showed before, row by row.
            EXPECT_EQ(viewer->fingerLabels[row][column]->isVisible(),
                      rightFingers[row][5 - column]);
        }
    }
    EXPECT_EQ(viewer->degreePictures[5]->pixmap().toImage(), rightBass);
    // The board must be drawn alike for both hands: the same number of calls with the same
    // starting coordinates.
    ASSERT_EQ(leftBoard.calls.size(), rightBoard.calls.size());
    for (int i = 0; i < leftBoard.calls.size(); ++i) {
        EXPECT_EQ(leftBoard.calls[i].x1, rightBoard.calls[i].x1);
        EXPECT_EQ(leftBoard.calls[i].y1, rightBoard.calls[i].y1);
    }
    // When mirrored, the scale strip moves to the right of the toolbar.
    EXPECT_GT(viewer->scaleStrip->x(), viewer->toolbar->x());
}

TEST_F(Viewer, ShowsThePositionNumeralAboveTheNut) {
    choose(4, 1);
    EXPECT_FALSE(viewer->positionLabel->isVisible());
    // End goes to the last alternative, which the test requires to have a base fret above 1, where
    // the numeral appears.
    QTest::keyClick(viewer.get(), Qt::Key_End);
    const Fingering* shown = ShownFingering(context.chord);
    ASSERT_TRUE(shown);
    const int baseFret = shown->baseFret();
    ASSERT_GT(baseFret, 1);
    EXPECT_TRUE(viewer->positionLabel->isVisible());
    EXPECT_EQ(viewer->positionLabel->text(),
              QString::fromLatin1(PositionNumerals(baseFret).data(), 4).trimmed());
}

TEST_F(Viewer, BoardIsDrawnWithWoodFretsAndSixOrTwelveStrings) {
    for (const bool twelve : {false, true}) {
        // Both settings flip together, so the six-string pass checks the black board and the
        // twelve-string pass checks the wood colour.
        context.settings.Strings = twelve ? 1 : 0;
        context.settings.Wood = twelve ? 1 : 0;
        RecordingSurface board;
        viewer->board->setObserver(&board);
        viewer->DrawFingerboard();

        QList<int> fretYs;
        QList<int> stringXs;
        QColor wood;
        // Calls are sorted by op and colour: the Box gives the wood, white horizontal Lines are
        // frets and grey vertical Lines are strings; any other call is ignored.
        for (const auto& call : board.calls) {
            if (call.op == QLatin1String("Box"))
                wood = call.color;
            else if (call.op == QLatin1String("Line") && call.y1 == call.y2 &&
                     call.color == Qt::white)
                fretYs.append(call.y1);
            else if (call.op == QLatin1String("Line") && call.x1 == call.x2 &&
                     call.color == QColor(128, 128, 128))
                stringXs.append(call.x1);
        }
        EXPECT_EQ(wood, twelve ? QColor(64, 0, 0) : QColor(Qt::black));
        // Frets lie 840 twips apart, that is 56 pixels at fifteen twips per pixel.
        EXPECT_EQ(fretYs, (QList<int>{840, 1680, 2520, 3360, 4200}));
        QList<int> expected;
        for (int k = 0; k < 6; ++k) {
            // Single strings lie 240 twips apart starting at 135. A twelve-string course is a pair
            // 30 twips either side of that spot, 105 and 165 for the first.
            if (twelve)
                expected << 105 + 240 * k << 165 + 240 * k;
            else
                expected << 135 + 240 * k;
        }
        EXPECT_EQ(stringXs, expected);
    }
}

TEST_F(Viewer, GrabbedBoardShowsTheDrawnLines) {
    viewer->DrawFingerboard();
    const QImage board = viewer->board->grab().toImage();
    // Fret 1 at 840 twips = pixel 56: white, then light grey, dark grey and black below it.
    EXPECT_EQ(board.pixelColor(50, 56), QColor(Qt::white));
    EXPECT_EQ(board.pixelColor(50, 57), QColor(192, 192, 192));
    EXPECT_EQ(board.pixelColor(50, 58), QColor(128, 128, 128));
    // String 6 at 135 twips = pixel 9; ebony beside it.
    EXPECT_EQ(board.pixelColor(9, 20), QColor(128, 128, 128));
    EXPECT_EQ(board.pixelColor(20, 20), QColor(Qt::black));
}

TEST_F(Viewer, PlayStrikesTheSoundingStringsAndAddAsksTheList) {
    choose(8, 1); // E major 022100
    midi->sent.clear();
    QTest::keyClick(viewer.get(), Qt::Key_Space);
    std::vector<std::uint32_t> noteOns;
    for (std::uint32_t word : midi->words()) {
        // A word counts as a note-on when the status nibble of its low byte is 0x90. One whose
        // third byte, the velocity, is zero is skipped, because MIDI treats it as a note-off.
        if ((word & 0xF0) == 0x90 && (word >> 16) != 0)
            noteOns.push_back(word);
    }
    // E2 B2 E3 G#3 B3 E4, low string first, at full velocity (0x7F).
    const std::vector<std::uint32_t> expected{0x7F2890, 0x7F2F90, 0x7F3490,
                                              0x7F3890, 0x7F3B90, 0x7F4090};
    EXPECT_EQ(noteOns, expected);

    int added = 0;
    // Insert only emits addChordRequested, so counting emissions shows it asks the list exactly
    // once.
    QObject::connect(viewer.get(), &ChordViewer::addChordRequested, [&] { ++added; });
    QTest::keyClick(viewer.get(), Qt::Key_Insert);
    EXPECT_EQ(added, 1);
}

} // namespace
} // namespace fbs::test
