#include "ui/windows/ChordMenu.h"

#include "tests/ui/ViewerFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using ChordMenu = ViewerFixture;

bool chosen(const QLabel* label) {
    return label->palette().color(QPalette::Window) ==
           label->parentWidget()->palette().color(QPalette::Highlight);
}

TEST_F(ChordMenu, OkShowsTheChosenChordAtItsFirstAlternativeWithFlatNames) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Select root and formula..."));
    EXPECT_EQ(menu->formulaLabels[0]->text(), QStringLiteral(" major           R 3 5 "));
    EXPECT_TRUE(chosen(menu->rootLabels[0]));
    EXPECT_TRUE(chosen(menu->formulaLabels[0]));

    QTest::mouseClick(menu->rootLabels[1], Qt::LeftButton);
    QTest::mouseClick(menu->formulaLabels[3], Qt::RightButton); // only the left button chooses
    EXPECT_TRUE(chosen(menu->formulaLabels[0]));
    QTest::mouseClick(menu->formulaLabels[3], Qt::LeftButton);
    EXPECT_TRUE(chosen(menu->rootLabels[1]));
    EXPECT_FALSE(chosen(menu->rootLabels[0]));
    EXPECT_FALSE(chosen(menu->formulaLabels[0]));
    context.chord.AccidentalFlag = 1;
    menu->okButton->click();

    EXPECT_EQ(context.chord.CurrentRoot, 2);
    EXPECT_EQ(context.chord.CurrentFormula, 4);
    EXPECT_EQ(context.chord.CurrentAlternative, 1);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Bb minor 7 "));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ChordMenu, CancelChangesNothingButTheMenuKeepsItsHighlights) {
    choose(8, 1);
    fbs::ChordMenu* menu = viewer->chordMenu();
    QTest::mouseClick(menu->rootLabels[4], Qt::LeftButton);
    QTest::keyClick(menu->cancelButton, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(context.chord.CurrentRoot, 8);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" E major "));
    EXPECT_TRUE(chosen(viewer->chordMenu()->rootLabels[4]));

    // A double click acts as OK.
    QTest::mouseDClick(menu->formulaLabels[2], Qt::LeftButton);
    QTest::mouseRelease(menu->formulaLabels[2], Qt::LeftButton);
    EXPECT_EQ(context.chord.CurrentRoot, 5);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Db major "));

    // A new document brings a fresh menu with its first choice.
    viewer->ReloadChordMenu();
    EXPECT_TRUE(chosen(viewer->chordMenu()->rootLabels[0]));
}

TEST_F(ChordMenu, OpensModallyWithTheFocusOnOk) {
    int disabled = 0;
    int restored = 0;
    QObject::connect(viewer.get(), &ChordViewer::modalOpening, [&] { ++disabled; });
    QObject::connect(viewer.get(), &ChordViewer::modalClosed, [&] { ++restored; });
    QTimer::singleShot(0, [&] {
        fbs::ChordMenu* menu = viewer->chordMenu();
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        EXPECT_EQ(QApplication::focusWidget(), menu->okButton);
        QTest::keyClick(menu->okButton, Qt::Key_Return);
    });
    viewer->clickButton(ChordViewer::ChordMenu);
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" A major "));
}

} // namespace
} // namespace fbs::test
