/*
 * Drives the chord list window against a bare ProgramContext whose chord fields hold what the
 * viewer shows. Each add copies a chord into context.chord and calls AddChordToList, after which
 * the tests read the list's lines, its selection, the count labels and which controls are enabled.
 * Sounds the list plays are caught through context.playWaveFile, messages it shows through the
 * ScriptedResponder, and document.changed tells whether the document was marked as changed.
 * Display and Remove act on the selected line, and LoadInto places the list in an MDI area.
 */
#include "ui/windows/ChordList.h"

#include "core/chart/ChartFile.h"
#include "tests/support/ChordEntries.h"
#include "tests/support/ScriptedResponder.h"
#include "ui/shell/ProgramContext.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace fbs {
namespace {

// Root, accidental and formula numbers as the chord state uses them: roots and formulas count from
// 1, and the accidental flag picks the flat or the sharp name.
constexpr int A = 1, ASharpBb = 2, C = 4;
constexpr int Flat = 0, Sharp = 1;
constexpr int Major = 1, Seventh = 5;

// Shown by Display and by Remove when no line is selected.
const QString NoSelection = QStringLiteral("Select (click) a chord on the list...");

class ChordList : public ::testing::Test {
protected:
    ChordList() {
        // Records the name of every sound the list asks to play instead of playing it.
        context.playWaveFile = [this](const QString& name) { sounds.append(name); };
    }

    void add(int root, int flag, int formula, int alternative) {
        context.chord = test::ShownChord(root, flag, formula, alternative);
        list.AddChordToList();
    }

    QStringList lines() const {
        QStringList texts;
        for (int row = 0; row < list.chordNames->count(); ++row)
            texts.append(list.chordNames->item(row)->text());
        return texts;
    }

    int selectedRow() const {
        const auto selected = list.chordNames->selectedItems();
        return selected.isEmpty() ? -1 : list.chordNames->row(selected.constFirst());
    }

    void expectControlsEnabled(bool enabled) const {
        EXPECT_EQ(list.chordNames->isEnabled(), enabled);
        EXPECT_EQ(list.displayButton->isEnabled(), enabled);
        EXPECT_EQ(list.removeButton->isEnabled(), enabled);
    }

    // Members are built in declaration order, so context exists before list is constructed with
    // it.
    ProgramContext context;
    test::ScriptedResponder responder;
    QStringList sounds;
    fbs::ChordList list{context};
};

TEST_F(ChordList, AddingShowsTheNameInOrderAndMarksTheDocumentChanged) {
    expectControlsEnabled(false);
    add(C, Flat, Major, 1);
    add(ASharpBb, Flat, Seventh, 1);
    add(ASharpBb, Sharp, Seventh, 1);

    // The lines come out sorted, not in the order they were added: A# 7, added last, lands at row
    // 0 and is the one selected.
    EXPECT_EQ(lines(), (QStringList{"A# 7 (1)", "Bb 7 (1)", "C  (1)"}));
    EXPECT_EQ(selectedRow(), 0) << "the new line is selected";
    expectControlsEnabled(true);
    EXPECT_EQ(list.totalChordsLabel->text(), QStringLiteral("3"));
    EXPECT_EQ(list.totalPagesLabel->text(), QStringLiteral("1"));
    // Each of the three adds plays the same sound.
    EXPECT_EQ(sounds, QStringList(3, QStringLiteral("Utopia Restore Up.WAV")));
    EXPECT_TRUE(context.document.changed);
    EXPECT_TRUE(responder.shown.isEmpty());
}

TEST_F(ChordList, AChordAlreadyListedIsSelectedAndNotAddedAgain) {
    add(ASharpBb, Flat, Seventh, 1);
    add(C, Flat, Major, 1);
    // Clearing the flag and the sounds isolates what the duplicate add does.
    context.document.changed = false;
    sounds.clear();

    add(ASharpBb, Flat, Seventh, 1);

    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, QStringLiteral("This chord is already on the list."));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning);
    EXPECT_EQ(responder.shown[0].caption, QStringLiteral("Fretboardsmith"));
    // Bb 7 sorts before C, so the existing line that gets selected is row 0.
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(list.chordNames->count(), 2);
    EXPECT_TRUE(sounds.isEmpty());
    EXPECT_FALSE(context.document.changed);
}

TEST_F(ChordList, The1129thChordIsAddedWithAWarningAndThe1130thRefused) {
    // This is one more distinct entry than the list holds; kMaxDocumentChords is 1129, as the
    // count label below shows.
    std::vector<std::string> entries = test::DistinctEntries(kMaxDocumentChords + 1);
    // These are read before the resize below, while back() is still the extra entry and index
    // kMaxDocumentChords - 1 is the one that fills the list.
    const auto last = ReadChordEntry(entries.back());
    const auto secondLast = ReadChordEntry(entries[kMaxDocumentChords - 1]);
    entries.resize(kMaxDocumentChords - 1);
    list.LoadEntries(entries);
    // The 1128 loaded chords fill 46 pages.
    EXPECT_EQ(list.totalPagesLabel->text(), QStringLiteral("46"));

    add(secondLast.root, secondLast.accidentalFlag, secondLast.formula, secondLast.alternative);
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text,
              QStringLiteral("The current chord was added to the list.  However, the list is "
                             "now full.  To add another chord, one must be removed first."));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning);
    EXPECT_EQ(list.totalChordsLabel->text(), QStringLiteral("1129"));
    EXPECT_TRUE(context.document.changed);

    // The refused add plays no sound, so the one sound counted comes from the add that filled the
    // list.
    add(last.root, last.accidentalFlag, last.formula, last.alternative);
    ASSERT_EQ(responder.shown.size(), 2);
    EXPECT_EQ(responder.shown[1].text, QStringLiteral("Sorry, the chord list is full."));
    EXPECT_EQ(responder.shown[1].style, MessageIcon::Warning);
    EXPECT_EQ(list.chordNames->count(), kMaxDocumentChords);
    EXPECT_EQ(sounds.size(), 1);
}

TEST_F(ChordList, NothingIsAddedWhileTheViewerShowsNoChord) {
    // A fresh context has no chord shown, so the call adds nothing, shows no message and leaves
    // the document unchanged.
    list.AddChordToList();
    EXPECT_EQ(list.chordNames->count(), 0);
    EXPECT_TRUE(responder.shown.isEmpty());
    EXPECT_FALSE(context.document.changed);
}

TEST_F(ChordList, DisplaySendsTheSelectedChordToTheViewer) {
    QSignalSpy show(&list, &fbs::ChordList::showChordRequested);
    QSignalSpy activate(&list, &fbs::ChordList::activateViewerRequested);
    add(ASharpBb, Sharp, Seventh, 3);
    // Sorted, A  (1) is row 0 and A# 7 (3) is row 1, and A major, added last, is the chord the
    // context holds.
    add(A, Flat, Major, 1);
    list.chordNames->clearSelection();

    list.Display();
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, NoSelection);
    EXPECT_EQ(activate.count(), 0);

    // A  (1) is still the viewer's chord: the viewer is only brought forward.
    list.chordNames->setCurrentRow(0);
    QTest::keyClick(list.displayButton, Qt::Key_D);
    EXPECT_EQ(show.count(), 0);
    EXPECT_EQ(activate.count(), 1);

    // Displaying another line copies its root, accidental, formula and alternative into the chord
    // and resets the inversion, here from 2 to 0.
    context.chord.CurrentInversion = 2;
    list.chordNames->setCurrentRow(1);
    list.Display();
    EXPECT_EQ(context.chord.CurrentRoot, ASharpBb);
    EXPECT_EQ(context.chord.AccidentalFlag, Sharp);
    EXPECT_EQ(context.chord.CurrentFormula, Seventh);
    EXPECT_EQ(context.chord.CurrentAlternative, 3);
    EXPECT_EQ(context.chord.CurrentInversion, 0);
    EXPECT_EQ(show.count(), 1);
    EXPECT_EQ(activate.count(), 2);
}

TEST_F(ChordList, DoubleClickOnALineDisplaysIt) {
    QSignalSpy activate(&list, &fbs::ChordList::activateViewerRequested);
    add(A, Flat, Major, 1);
    list.resize(200, 300);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // This is the first line's rectangle in viewport coordinates, so the clicks land on it.
    const QRect line = list.chordNames->visualItemRect(list.chordNames->item(0));
    // A double click arrives as a click followed by the double-click event and its release.
    QTest::mouseClick(list.chordNames->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(list.chordNames->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseRelease(list.chordNames->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(activate.count(), 1);
}

TEST_F(ChordList, RemovingTheLastChordDisablesTheList) {
    add(A, Flat, Major, 1);
    add(C, Flat, Major, 1);
    const ChordState shown = context.chord;
    sounds.clear();
    context.document.changed = false;

    list.chordNames->clearSelection();
    list.Remove();
    EXPECT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, NoSelection);
    EXPECT_FALSE(context.document.changed);

    list.chordNames->setCurrentRow(1);
    QTest::keyClick(list.removeButton, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(lines(), QStringList{"A  (1)"});
    // Removing row 1 leaves no line selected, yet the list stays enabled while a chord remains.
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_EQ(list.totalChordsLabel->text(), QStringLiteral("1"));
    expectControlsEnabled(true);
    EXPECT_TRUE(context.document.changed);

    list.chordNames->setCurrentRow(0);
    list.Remove();
    EXPECT_EQ(list.chordNames->count(), 0);
    EXPECT_EQ(list.totalChordsLabel->text(), QStringLiteral("0"));
    EXPECT_EQ(list.totalPagesLabel->text(), QStringLiteral("0"));
    expectControlsEnabled(false);
    // Each of the two removals plays the same sound, since the sounds of the adds were cleared.
    EXPECT_EQ(sounds, QStringList(2, QStringLiteral("Utopia Open.WAV")));
    EXPECT_EQ(context.chord.CurrentRoot, shown.CurrentRoot) << "the viewer's chord stays";
}

TEST_F(ChordList, SitsAsAFixedSizeWindowNearTheCorner) {
    QMdiArea area;
    // The area owns what it holds.
    QMdiSubWindow* window = (new fbs::ChordList(context))->LoadInto(&area);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Chord List"));
    EXPECT_EQ(window->minimumWidth(), 1905 / 15);
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(window->maximumSize(), window->minimumSize());
    // The test screen is wider than 640 pixels.
    EXPECT_EQ(window->pos(), QPoint(120 / 15, 120 / 15));
}

} // namespace
} // namespace fbs
