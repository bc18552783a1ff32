/*
 * Tests the chord menu that the fixture's viewer owns, driven by mouse clicks, keys and its
 * buttons. A left click on a root or formula label chooses it, which shows as the label's
 * background taking its parent's highlight colour. OK or a double click hands the choice to the
 * viewer, which sets context.chord and its name label, while Cancel leaves both alone. Further
 * cases cover opening modally between the viewer's modal signals, the Tab order, the second group
 * of formulas shown with MoreChordTypes, and root names chosen by GuitaristNames.
 */
#include "ui/windows/ChordMenu.h"

#include "tests/ui/ViewerFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using ChordMenu = ViewerFixture;

// A label counts as chosen when its Window colour is its parent's Highlight colour.
bool chosen(const QLabel* label) {
    return label->palette().color(QPalette::Window) ==
           label->parentWidget()->palette().color(QPalette::Highlight);
}

TEST_F(ChordMenu, OkShowsTheChosenChordAtItsFirstAlternativeWithFlatNames) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Select root and formula..."));
    EXPECT_EQ(menu->formulaLabels[0]->text(), QStringLiteral(" major           R 3 5 "));
    // A fresh menu starts with the first root and the first formula chosen.
    EXPECT_TRUE(chosen(menu->rootLabels[0]));
    EXPECT_TRUE(chosen(menu->formulaLabels[0]));

    QTest::mouseClick(menu->rootLabels[1], Qt::LeftButton);
    QTest::mouseClick(menu->formulaLabels[3], Qt::RightButton); // only the left button chooses
    EXPECT_TRUE(chosen(menu->formulaLabels[0]));
    QTest::mouseClick(menu->formulaLabels[3], Qt::LeftButton);
    EXPECT_TRUE(chosen(menu->rootLabels[1]));
    EXPECT_FALSE(chosen(menu->rootLabels[0]));
    EXPECT_FALSE(chosen(menu->formulaLabels[0]));
    // A sharp flag set before OK does not survive it, and the chord is named with its flat root,
    // Bb.
    context.chord.AccidentalFlag = 1;
    menu->okButton->click();

    // Label indexes count from 0 and chord numbers from 1, so root label 1 is root 2 and formula
    // label 3 is formula 4.
    EXPECT_EQ(context.chord.CurrentRoot, 2);
    EXPECT_EQ(context.chord.CurrentFormula, 4);
    EXPECT_EQ(context.chord.CurrentAlternative, 1);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Bb minor 7 "));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ChordMenu, CancelChangesNothingButTheMenuKeepsItsHighlights) {
    choose(8, 1);
    fbs::ChordMenu* menu = viewer->chordMenu();
    // Root label 4, which is root 5, is chosen and then cancelled: the chord stays root 8, E, yet
    // the menu still shows the choice.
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
    // A zero-time single shot runs inside the modal loop that clickButton starts, so it can check
    // the focus and close the menu with Return while the menu is open.
    QTimer::singleShot(0, [&] {
        fbs::ChordMenu* menu = viewer->chordMenu();
        menu->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(menu));
        EXPECT_EQ(QApplication::focusWidget(), menu->okButton);
        QTest::keyClick(menu->okButton, Qt::Key_Return);
    });
    viewer->clickButton(ChordViewer::ChordMenu);
    // The viewer announces the modal window once on opening and once on closing.
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(restored, 1);
    // Return on OK applies the first root and the first formula, which gives A major.
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" A major "));
}

// Tab and Shift+Tab go round the chosen root, the chosen formula, OK and Cancel, whichever
// root and formula are chosen.
TEST_F(ChordMenu, TabGoesRoundTheChosenRootAndFormulaAndTheButtons) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    menu->show();
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    QTest::mouseClick(menu->rootLabels[5], Qt::LeftButton);
    QTest::mouseClick(menu->formulaLabels[2], Qt::LeftButton);
    menu->okButton->setFocus();
    // From OK, Tab reaches Cancel, then root label 5 and formula label 2, and wraps back to OK;
    // Shift+Tab walks the same ring backwards.
    const std::pair<Qt::KeyboardModifiers, QWidget*> keyAndFocus[] = {
        {Qt::NoModifier, menu->cancelButton},        {Qt::NoModifier, menu->rootLabels[5]},
        {Qt::NoModifier, menu->formulaLabels[2]},    {Qt::NoModifier, menu->okButton},
        {Qt::ShiftModifier, menu->formulaLabels[2]}, {Qt::ShiftModifier, menu->rootLabels[5]},
    };
    for (const auto& [modifiers, focus] : keyAndFocus) {
        // Each key goes to whichever widget has the focus, so a wrong step shows up at that step
        // and at every later one.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), focus);
    }
    // Rejecting closes the menu, which was shown without a modal loop.
    menu->reject();
}

TEST_F(ChordMenu, MoreChordTypesAddASecondGroupBelowTheSevenWhoseChordsTheViewerShows) {
    fbs::ChordMenu* menu = viewer->chordMenu();
    // The size and the places of the first kFormulaCount labels are taken while the extra formulas
    // are hidden.
    const QSize seven = menu->size();
    std::vector<QRect> placesOfTheSeven;
    for (std::size_t k = 0; k < kFormulaCount; ++k)
        placesOfTheSeven.push_back(menu->formulaLabels[k]->geometry());
    for (std::size_t k = kFormulaCount; k < kVocabularyFormulaCount; ++k)
        EXPECT_FALSE(menu->formulaLabels[k]->isVisibleTo(menu));

    context.settings.MoreChordTypes = 1;
    // ShowChordTypes lays the menu out anew after the setting changes, and the first group keeps
    // its places and captions.
    menu->ShowChordTypes();
    EXPECT_EQ(menu->size().width(), seven.width());
    EXPECT_GT(menu->size().height(), seven.height());
    for (std::size_t k = 0; k < kFormulaCount; ++k) {
        EXPECT_EQ(menu->formulaLabels[k]->geometry(), placesOfTheSeven[k]);
        EXPECT_EQ(menu->formulaLabels[k]->text().toStdString(),
                  MenuCaption(static_cast<int>(k) + 1));
    }
    for (std::size_t k = kFormulaCount; k < kVocabularyFormulaCount; ++k) {
        const QLabel* label = menu->formulaLabels[k];
        EXPECT_TRUE(label->isVisibleTo(menu));
        EXPECT_GT(label->y(), placesOfTheSeven.back().bottom()) << k;
        EXPECT_LE(label->geometry().bottom(), menu->height()) << k;
        EXPECT_EQ(label->text().toStdString(), MenuCaption(static_cast<int>(k) + 1));
    }

    // Diminished 7 on C#/Db: the search fingers it; named, spelled and counted like the seven.
    constexpr int Dim7 = 16;
    QTest::mouseClick(menu->rootLabels[4], Qt::LeftButton);
    QTest::mouseClick(menu->formulaLabels[Dim7 - 1], Qt::LeftButton);
    menu->okButton->click();
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Db diminished 7 "));
    // The fourth formula note of Db diminished 7 is written Cbb.
    EXPECT_EQ(viewer->formulaNoteLabels[3]->text(), QStringLiteral(" Cbb"));
    EXPECT_GT(context.chord.AlternativeCount(), 1);
    EXPECT_LE(context.chord.AlternativeCount(), kMaxAlternatives);
    EXPECT_FALSE(viewer->inversionLabel->text().isEmpty());

    // Turned off again, the second group goes and its chosen formula gives way to major.
    context.settings.MoreChordTypes = 0;
    menu->ShowChordTypes();
    EXPECT_EQ(menu->size(), seven);
    EXPECT_FALSE(menu->formulaLabels[Dim7 - 1]->isVisibleTo(menu));
    EXPECT_EQ(menu->chosenFormula(), 1);
    EXPECT_TRUE(chosen(menu->formulaLabels[0]));
}

TEST_F(ChordMenu, NamingAsGuitaristsDoWritesTheRootAsSongsDoAndTheSwapStillOffersTheOther) {
    struct Case {
        int root, formula;
        const char* flatName;
        const char* guitaristName;
    };
    const Case cases[] = {
        {10, 3, " Gb minor ", " F# minor "},     {5, 3, " Db minor ", " C# minor "},
        {12, 4, " Ab minor 7 ", " G# minor 7 "}, {7, 1, " Eb major ", " Eb major "},
        {12, 1, " Ab major ", " Ab major "},     {2, 1, " Bb major ", " Bb major "},
        {10, 1, " Gb major ", " F# major "},     {4, 1, " C major ", " C major "},
    };
    fbs::ChordMenu* menu = viewer->chordMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guitaristName);
        // Each case is chosen with both settings, so the name depends only on GuitaristNames: Gb,
        // Db and Ab minor 7 change to sharps, while Eb, Ab and Bb major and C keep their names.
        for (int guitarist : {0, 1}) {
            context.settings.GuitaristNames = guitarist;
            QTest::mouseClick(menu->rootLabels[static_cast<std::size_t>(c.root - 1)],
                              Qt::LeftButton);
            QTest::mouseClick(menu->formulaLabels[static_cast<std::size_t>(c.formula - 1)],
                              Qt::LeftButton);
            menu->okButton->click();
            EXPECT_EQ(viewer->nameLabel->text(),
                      QString::fromLatin1(guitarist == 1 ? c.guitaristName : c.flatName));
        }
    }
    // GuitaristNames is still 1 from the loop's last pass, so root 10 minor is named F#, and the
    // enharmonic swap then offers Gb.
    QTest::mouseClick(menu->rootLabels[9], Qt::LeftButton);
    QTest::mouseClick(menu->formulaLabels[2], Qt::LeftButton);
    menu->okButton->click();
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" F# minor "));
    viewer->clickButton(ChordViewer::Enharmonic);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Gb minor "));
}

} // namespace
} // namespace fbs::test
