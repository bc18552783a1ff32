/*
 * Checks the palette window, which picks the viewer's background and text colours from numbered
 * entries; some entries are fixed colours and some follow the system's colour scheme.
 * SameColorSetting is tested on its own. The other tests open the window through the fixture,
 * which connects colorsChanged to the viewer's ApplyColors so that each change can be seen on the
 * viewer. A frame marks the chosen box for whichever of the two roles is selected. Left clicks and
 * arrow keys choose a colour, right clicks do nothing, and closing is refused while both roles
 * hold the same colour.
 */
#include "platform/Program.h"
#include "render/Twips.h"
#include "tests/support/TestPalette.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/Screen.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/windows/PaletteWindow.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace fbs::test {
namespace {

// Entries 17 and 32 give equal colours yet compare as different, so the function decides by entry
// and not by colour. Out-of-range entries match as the pairs show: -4 matches 0 and 99 matches 45,
// while 16 and -1 do not. Each pair is checked both ways round.
TEST(SameColorSetting, ComparesSystemColoursAsReferencesAndOthersByValue) {
    // Entries 17 (desktop) and 32 (button shadow) both play the style's dark colour.
    const QPalette scheme = QGuiApplication::palette();
    ASSERT_EQ(PaletteEntryColor(17, scheme), PaletteEntryColor(32, scheme));
    const struct {
        int entry, other;
        bool same;
    } cases[] = {
        {15, 15, true},  {15, 0, false}, {21, 21, true},  {17, 32, false},
        {21, 15, false}, {41, 41, true}, {41, 1, false},  {40, 41, false},
        {-4, 0, true},   {99, 45, true}, {99, 44, false}, {16, -1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameColorSetting(c.entry, c.other), c.same) << c.entry << " " << c.other;
        EXPECT_EQ(SameColorSetting(c.other, c.entry), c.same) << c.other << " " << c.entry;
    }
}

QColor windowColor(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

QColor textColor(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

class Palette : public ViewerFixture {
protected:
    std::unique_ptr<PaletteWindow> open() {
        auto palette = std::make_unique<PaletteWindow>(context);
        QObject::connect(palette.get(), &PaletteWindow::colorsChanged, viewer.get(),
                         &ChordViewer::ApplyColors);
        palette->show();
        return palette;
    }

    // The selection frame sits 3 pixels up and to the left of the box it marks, so this is where
    // it should be for an entry.
    static QPoint framedCorner(const PaletteWindow& palette, int entry) {
        return palette.colorBoxes[static_cast<std::size_t>(entry)]->pos() - QPoint(3, 3);
    }

    static void click(const PaletteWindow& palette, int entry,
                      Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(palette.colorBoxes[static_cast<std::size_t>(entry)], button);
    }
};

TEST_F(Palette, OpensAtTopRightShowingTheStoredColoursWithTheBackgroundFramed) {
    context.settings.BackgroundColor = 12;
    context.settings.TextColor = 14;
    const auto palette = open();

    EXPECT_EQ(palette->windowTitle(), QStringLiteral("Palette"));
    EXPECT_EQ(palette->y(), 0);
    EXPECT_EQ(palette->x() + palette->width(), pixels(ScreenSizeTwips().width()));
    EXPECT_EQ(palette->groupCaptions[1]->text(),
              QStringLiteral("Your System's Current Color Settings:"));
    EXPECT_TRUE(palette->roleChoices[0]->isChecked());
    // Entry 12 shows as red in the sample panel and entry 14 as yellow in the sample label.
    EXPECT_EQ(windowColor(palette->samplePanel), QColor(255, 0, 0));
    EXPECT_EQ(textColor(palette->sampleLabel), QColor(255, 255, 0));
    EXPECT_TRUE(palette->selectionFrame->isVisible());
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, 12));
}

TEST_F(Palette, BoxesShowTheirColoursAndTheSystemOnesFollowTheScheme) {
    const QPalette original = QApplication::palette();
    const auto palette = open();
    const auto centre = [&](int entry) {
        QWidget* box = palette->colorBoxes[static_cast<std::size_t>(entry)];
        return box->grab().toImage().pixelColor(box->rect().center());
    };
    EXPECT_EQ(centre(9), QColor(0, 0, 255));
    EXPECT_EQ(centre(43), QColor(128, 128, 64));

    // With the test scheme set, system entry 16 + 15 must show the scheme's face colour while
    // fixed entry 0 stays black; the original scheme is restored right after sampling so that
    // later tests see it.
    QApplication::setPalette(testPalette());
    const QColor face = centre(16 + 15);
    const QColor standard = centre(0);
    QApplication::setPalette(original);

    EXPECT_EQ(face, TestFace);
    EXPECT_EQ(standard, QColor(0, 0, 0));
}

TEST_F(Palette, SwitchingTheRoleMovesTheFrameBetweenTheTwoChosenBoxes) {
    context.settings.BackgroundColor = 99; // a hand-edited file: taken as the last entry
    context.settings.TextColor = 34;
    const auto palette = open();
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, 45));

    // The frame follows the role: the text role frames 34 and the background role frames 45, and
    // switching roles writes no setting.
    palette->roleChoices[1]->click();
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, 34));
    QTest::mouseClick(palette->roleChoices[0], Qt::LeftButton);
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, 45));
    EXPECT_EQ(context.settings.BackgroundColor, 99);
}

TEST_F(Palette, ALeftClickAppliesAtOnceToTheSampleAndTheViewer) {
    choose(4, 1);
    const auto palette = open();

    click(*palette, 12);
    EXPECT_EQ(context.settings.BackgroundColor, 12);
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, 12));
    EXPECT_EQ(windowColor(palette->samplePanel), QColor(255, 0, 0));
    EXPECT_EQ(windowColor(viewer.get()), QColor(255, 0, 0));

    palette->roleChoices[1]->click();
    click(*palette, 14);
    EXPECT_EQ(context.settings.TextColor, 14);
    EXPECT_EQ(context.settings.BackgroundColor, 12);
    EXPECT_EQ(textColor(palette->sampleLabel), QColor(255, 255, 0));
    // Every caption drawn on the viewer's background, including each string mark, must take the
    // new text colour.
    std::vector<const QLabel*> captions{viewer->positionLabel};
    captions.insert(captions.end(), viewer->stringMarkLabels.begin(),
                    viewer->stringMarkLabels.end());
    captions.insert(captions.end(),
                    {viewer->alternativeLabel, viewer->ofLabel, viewer->alternativeCountLabel});
    for (const QLabel* caption : captions)
        EXPECT_EQ(textColor(caption), QColor(255, 255, 0)) << caption->text().toStdString();

    // The menu colour is the style's window colour, not the viewer's red background.
    palette->roleChoices[0]->click();
    // 16 + 4 is a system entry; the viewer gets the style's active window colour.
    click(*palette, 16 + 4);
    EXPECT_EQ(windowColor(viewer.get()),
              QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

// The texts of the viewer's captions that are drawn straight on its background, each checked
// to show `color`; labels in a filled box of their own (finger digits, the tool tip) keep theirs.
QStringList expectCaptionsOnTheBackgroundIn(const ChordViewer& viewer, const QColor& color) {
    // A label counts as having its own background if it shows a pixmap, or if it or any parent
    // below the viewer fills its background; such labels are skipped.
    QStringList checked;
    for (const QLabel* label : viewer.findChildren<QLabel*>()) {
        bool ownBackground = !label->pixmap().isNull();
        for (const QWidget* w = label; w != &viewer && !ownBackground; w = w->parentWidget())
            ownBackground = w->autoFillBackground();
        if (ownBackground)
            continue;
        EXPECT_EQ(textColor(label), color) << label->text().toStdString();
        checked << label->text();
    }
    return checked;
}

TEST_F(Palette, TheTextColourReachesEveryCaptionOnTheViewersBackground) {
    context.settings.TextColor = 12;
    // The viewer is rebuilt so that the stored text colour 12 is applied when it is built rather
    // than by the palette.
    viewer = std::make_unique<ChordViewer>(context);
    viewer->show();
    choose(4, 1);
    const QStringList atLoad = expectCaptionsOnTheBackgroundIn(*viewer, QColor(255, 0, 0));
    // Sample captions that must be among those checked.
    for (const char* text : {"Name:", "Formula:", "R", "13", " of "})
        EXPECT_TRUE(atLoad.contains(QLatin1String(text))) << text;

    const auto palette = open();
    palette->roleChoices[1]->click();
    click(*palette, 14);
    // After yellow is chosen, the same number of captions must be checked, now in the new colour.
    EXPECT_EQ(expectCaptionsOnTheBackgroundIn(*viewer, QColor(255, 255, 0)).size(), atLoad.size());
    EXPECT_EQ(textColor(viewer->fingerLabels[0][0]), QColor(Qt::black)) << "the digits keep theirs";
    EXPECT_EQ(textColor(viewer->toolTip), QColor(Qt::black));
}

TEST_F(Palette, ARightClickChangesNothing) {
    const auto palette = open();
    const Settings before = context.settings;
    click(*palette, 12, Qt::RightButton);
    EXPECT_EQ(context.settings, before);
    // A right click leaves the frame and the sample on the stored background entry.
    EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, before.BackgroundColor));
    EXPECT_EQ(windowColor(palette->samplePanel),
              PaletteEntryColor(before.BackgroundColor, QGuiApplication::palette()));
}

TEST_F(Palette, CloseRefusesEqualColoursUntilTheyDiffer) {
    const auto palette = open();
    // Both roles are set to entry 15.
    click(*palette, 15);
    palette->roleChoices[1]->click();
    click(*palette, 15);

    palette->closeButton->click();
    EXPECT_TRUE(palette->isVisible());
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text,
              QStringLiteral("Background and text cannot be set to the same color."));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning);
    EXPECT_EQ(responder.shown[0].caption, ProgramTitle);

    QTest::keyClick(palette.get(), Qt::Key_Escape); // the cancel key checks just the same
    EXPECT_TRUE(palette->isVisible());
    EXPECT_EQ(responder.shown.size(), 2);

    // Once the background is 0 and the text is 15 the colours differ, so Shift+C closes the window
    // without another message.
    click(*palette, 0);
    QTest::keyClick(palette->closeButton, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(responder.shown.size(), 2);
}

// Only the framed box takes the focus by Tab; the arrow keys move the choice and the focus
// along the boxes, and up and down within a group.
TEST_F(Palette, TheArrowKeysChooseAColourAndTheFocusFollows) {
    context.settings.BackgroundColor = 31;
    auto palette = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette.get()));
    const auto box = [&](int entry) {
        return palette->colorBoxes[static_cast<std::size_t>(entry)];
    };
    int inTabOrder = 0;
    for (const QWidget* each : palette->colorBoxes)
        inTabOrder += each->focusPolicy() == Qt::TabFocus ? 1 : 0;
    EXPECT_EQ(inTabOrder, 1);
    box(31)->setFocus(Qt::TabFocusReason);

    // The boxes run nine to a row: from 31, Right gives 32; Up gives 23, and a second Up stays at
    // 23; Left gives 22; Down gives 31 and then 40, and stays at 40; Right gives 41.
    const std::pair<Qt::Key, int> keyAndChosen[] = {
        {Qt::Key_Right, 32}, {Qt::Key_Up, 23},   {Qt::Key_Up, 23},   {Qt::Key_Left, 22},
        {Qt::Key_Down, 31},  {Qt::Key_Down, 40}, {Qt::Key_Down, 40}, {Qt::Key_Right, 41},
    };
    for (const auto& [key, chosen] : keyAndChosen) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(context.settings.BackgroundColor, chosen);
        EXPECT_EQ(QApplication::focusWidget(), box(chosen));
        EXPECT_EQ(palette->selectionFrame->pos(), framedCorner(*palette, chosen));
    }
    // The viewer ends with entry 41's colour.
    EXPECT_EQ(windowColor(viewer.get()), PaletteEntryColor(41, QGuiApplication::palette()));
}

} // namespace
} // namespace fbs::test
