// What a screen reader reads of the program's own controls, through Qt's accessibility
// interface: names, roles, states and values, and the actions it may run. The events that
// announce a change need a platform that carries them: the test on the accessibility bus
// (tests/accessibility) hears them.

#include "core/sound/VolumeSteps.h"
#include "tests/ui/SoundWindowFixture.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/TunerWindow.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

// Looks up Qt's accessibility interface for the object and records a non-fatal test failure when
// there is none, so the report names the case that lacked it.
QAccessibleInterface* Read(QObject* object) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(control, nullptr);
    return control;
}

// The name a screen reader announces, which is the text Qt gives for QAccessible::Name.
QString NameOf(QObject* object) {
    return Read(object)->text(QAccessible::Name);
}

// A press runs as the event loop comes to it.
void Press(QObject* object) {
    Read(object)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Delivering the object's posted meta-calls now makes the press take effect before Press
    // returns, so the checks that follow see its result.
    QCoreApplication::sendPostedEvents(object, QEvent::MetaCall);
}

using ViewerAccessibility = ViewerFixture;

TEST_F(ViewerAccessibility, TheFingerboardReadsAsTextAndFollowsTheShownChord) {
    QAccessibleInterface* board = Read(viewer->board);
    EXPECT_EQ(board->role(), QAccessible::Graphic);
    EXPECT_EQ(NameOf(viewer->board), QStringLiteral("Fingerboard, no chord chosen"));

    // Root 4 with formula 1 is C major, and its first alternative is described string by string,
    // with fret, finger and degree.
    choose(4, 1);
    const QString cMajor = NameOf(viewer->board);
    EXPECT_TRUE(cMajor.startsWith(QStringLiteral(
        "C major, root position, alternative 1 of 8: string 6 not played; string 5 fret 3, "
        "finger 3, root; string 4 fret 2, finger 2, third; string 3 open, fifth;")))
        << cMajor.toStdString();
    // The viewer window's own description repeats the board's name, so the chord can be read from
    // either.
    EXPECT_EQ(Read(viewer.get())->text(QAccessible::Description), cMajor);

    // Moving up the neck changes the name to the second of the eight alternatives, while the chord
    // stays C major.
    viewer->clickButton(ChordViewer::UpTheNeck);
    EXPECT_TRUE(NameOf(viewer->board).startsWith(QStringLiteral("C major, ")));
    EXPECT_TRUE(NameOf(viewer->board).contains(QStringLiteral("alternative 2 of 8")));
}

// Each picture button is a button named by its tool tip, unavailable while grey, pressed
// while held, and pressing it through the interface runs its command.
TEST_F(ViewerAccessibility, TheToolbarsButtonsAreNamedByTheirToolTipsWithTheirStates) {
    choose(4, 1);
    QAccessibleInterface* toolbar = Read(viewer->toolbar);
    EXPECT_EQ(toolbar->role(), QAccessible::ToolBar);
    int buttons = 0;
    // Only children whose role is Button are counted, so the toolbar must expose exactly
    // ButtonCount of them however many other children it has.
    for (int i = 0; i < toolbar->childCount(); ++i)
        buttons += toolbar->child(i)->role() == QAccessible::Button ? 1 : 0;
    EXPECT_EQ(buttons, ChordViewer::ButtonCount);

    // With C major shown at its first alternative, moving down the neck and the enharmonic swap
    // are unavailable, and the other three buttons are usable.
    const struct {
        int button;
        const char* name;
        bool usable;
    } cases[] = {
        {ChordViewer::ChordMenu, "Displays the chord menu", true},
        {ChordViewer::DownTheNeck, "Displays the next alternative moving down the neck", false},
        {ChordViewer::UpTheNeck, "Displays the next alternative moving up the neck", true},
        {ChordViewer::Enharmonic, "Swaps root for its enharmonic", false},
        {ChordViewer::VolumeControl, "Displays the Volume Control", true},
    };
    for (const auto& c : cases) {
        ToolbarButton* face = viewer->buttons[static_cast<std::size_t>(c.button)];
        EXPECT_EQ(NameOf(face), QString::fromLatin1(c.name));
        EXPECT_EQ(Read(face)->role(), QAccessible::Button);
        // Usable is checked as the negation of the disabled state bit.
        EXPECT_EQ(!Read(face)->state().disabled, c.usable) << c.name;
    }

    ToolbarButton* up = viewer->buttons[ChordViewer::UpTheNeck];
    // A held mouse button shows as pressed, and only the release runs the command, moving from
    // alternative 1 to 2.
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_TRUE(Read(up)->state().pressed);
    QTest::mouseRelease(up, Qt::LeftButton);
    EXPECT_FALSE(Read(up)->state().pressed);
    EXPECT_EQ(context.chord.CurrentAlternative, 2);

    // The interface's press moves on to alternative 3, and leaving the first alternative makes
    // moving down the neck available.
    Press(up);
    EXPECT_EQ(context.chord.CurrentAlternative, 3);
    EXPECT_FALSE(Read(viewer->buttons[ChordViewer::DownTheNeck])->state().disabled);
}

// A screen reader's press is answered at once, though the chord menu it opens runs modally.
TEST_F(ViewerAccessibility, PressingAButtonThatOpensAModalWindowReturnsBeforeTheWindowRuns) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    bool opened = false;
    // Polling every 10 ms, the timer closes the menu with reject as soon as it is visible and
    // records that it opened.
    QTimer closer;
    closer.callOnTimeout([&] {
        if (menu->isVisible()) {
            opened = true;
            menu->reject();
        }
    });
    closer.start(10);
    Read(viewer->buttons[ChordViewer::ChordMenu])
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Still false right after doAction returns, because the press had not yet run the modal menu,
    // so the call did not block.
    EXPECT_FALSE(opened);
    // Waiting spins the event loop, which runs the press, opens the menu and lets the timer close
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }));
}

TEST_F(ViewerAccessibility, TheChordMenusChoicesAreRadioButtonsWithTheirCheckedState) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    // Every choice must be checkable, and the lambda returns whether it is checked.
    const auto checked = [](QLabel* label) {
        const QAccessible::State state = Read(label)->state();
        EXPECT_TRUE(state.checkable);
        return bool(state.checked);
    };
    EXPECT_EQ(Read(menu->rootLabels[3])->role(), QAccessible::RadioButton);
    EXPECT_EQ(NameOf(menu->rootLabels[1]), QStringLiteral("A#/Bb"));
    EXPECT_EQ(NameOf(menu->formulaLabels[0]), QStringLiteral("major R 3 5"));
    EXPECT_TRUE(checked(menu->rootLabels[0]));
    EXPECT_FALSE(checked(menu->rootLabels[3]));

    // Pressing root label 3 and formula label 2 moves the checked marks, and OK then shows C
    // minor.
    Press(menu->rootLabels[3]);
    Press(menu->formulaLabels[2]);
    EXPECT_TRUE(checked(menu->rootLabels[3]));
    EXPECT_FALSE(checked(menu->rootLabels[0]));
    EXPECT_TRUE(checked(menu->formulaLabels[2]));
    menu->okButton->click();
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" C minor "));
}

using TunerAccessibility = SoundWindowFixture;

TEST_F(TunerAccessibility, StringsAreButtonsNamedByTheirNoteAndTheSliderGivesItsValue) {
    // Maps a slider step to the mixer word that the first row of lVolData holds for it.
    const auto wordOfStep = [](int step) {
        return static_cast<std::uint32_t>(lVolData()[0][static_cast<std::size_t>(step)]);
    };
    // This is set before the window is built, so the slider starts at the top step, StepCount - 1.
    mixer->volumes[0] = wordOfStep(VolumeSlider::StepCount - 1);
    TunerWindow tuner(context);
    open(tuner);
    EXPECT_EQ(NameOf(tuner.stringButtons[0]), QStringLiteral("E, string 1"));
    EXPECT_EQ(NameOf(tuner.stringButtons[4]), QStringLiteral("A, string 5"));
    EXPECT_EQ(NameOf(tuner.startButton), QStringLiteral("Starts the tone"));
    // String 1 is selected when the window opens and reads as pressed, while string 5 does not.
    EXPECT_TRUE(Read(tuner.stringButtons[0])->state().pressed);
    EXPECT_FALSE(Read(tuner.stringButtons[4])->state().pressed);

    Press(tuner.stringButtons[4]);
    EXPECT_EQ(tuner.selectedString(), 5);
    EXPECT_TRUE(Read(tuner.stringButtons[4])->state().pressed);
    EXPECT_FALSE(Read(tuner.stringButtons[0])->state().pressed);

    ASSERT_NE(tuner.volumeSlider, nullptr);
    QAccessibleInterface* slider = Read(tuner.volumeSlider);
    EXPECT_EQ(slider->role(), QAccessible::Slider);
    EXPECT_EQ(slider->valueInterface()->currentValue().toInt(), VolumeSlider::StepCount - 1);
    EXPECT_EQ(slider->valueInterface()->maximumValue().toInt(), VolumeSlider::StepCount - 1);
    // A volume change made outside the program reaches the slider, whose value text follows to
    // step 10.
    mixer->changeElsewhere(0, wordOfStep(10));
    EXPECT_EQ(slider->text(QAccessible::Value), QStringLiteral("10"));
}

} // namespace
} // namespace fbs::test
