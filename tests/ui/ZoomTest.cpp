// The chord windows at the sizes of the options: lengths scale from the designed ones, the
// viewer draws its board and pictures at the new size, and 100 % is the designed window again.

#include "ui/widgets/Zoom.h"

#include "render/Fingerboard.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/widgets/PictureBox.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace fbs::test {
namespace {

TEST(Zoom, ScalesEdgesSoThatTouchingControlsKeepTouching) {
    struct Case {
        int percent;
        QRect designed;
        QRect shown;
    };
    const Case cases[] = {
        {100, {3, 5, 7, 9}, {3, 5, 7, 9}},
        {125, {3, 5, 7, 9}, {4, 6, 9, 12}}, // edges 3.75, 6.25 and 12.5, 17.5
        {150, {3, 5, 7, 9}, {5, 8, 10, 13}},
        {200, {-3, 5, 7, 9}, {-6, 10, 14, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const Zoom zoom(c.percent);
        EXPECT_EQ(zoom.rect(c.designed), c.shown);
        // A neighbour starting where the rectangle ends starts where it ends on the screen too.
        const QRect next(c.designed.x() + c.designed.width(), c.designed.y(), 5, 5);
        EXPECT_EQ(zoom.rect(next).x(), c.shown.x() + c.shown.width());
    }
}

TEST(Zoom, TwipsGoToPixelsAndBackAtEverySize) {
    for (const int percent : kSizeChoices) {
        SCOPED_TRACE(percent);
        const Zoom zoom(percent);
        EXPECT_EQ(zoom.fromTwips(7455), std::lround(497 * percent / 100.0));
        // A point on the screen falls within a designed pixel of where it was designed.
        for (const int twips : {0, 15, 1605, 7455})
            EXPECT_NEAR(zoom.toTwips(zoom.fromTwips(twips)), twips, TwipsPerPixel / 2);
    }
    // The designed size keeps the truncation of twips that fall between pixels.
    EXPECT_EQ(Zoom().fromTwips(-45), -3);
    EXPECT_EQ(Zoom().fromTwips(29), 1);
}

class ViewerSizes : public ViewerFixture {
protected:
    // Where every control of the viewer is and which font it has.
    QList<std::pair<QRect, QFont>> look() const {
        QList<std::pair<QRect, QFont>> controls{{viewer->geometry(), viewer->font()}};
        for (const QWidget* control : viewer->findChildren<QWidget*>())
            controls.append({control->geometry(), control->font()});
        return controls;
    }
};

TEST_F(ViewerSizes, AtEachSizeTheViewerIsScaledAndBackAt100PercentItIsAsDesigned) {
    choose(4, 1); // C major
    const QString shownMarks = marks();
    const QString shownCount = viewer->alternativeCountLabel->text();
    const auto designed = look();
    const QSize designedSize = viewer->size();
    const QRect designedBoard = viewer->board->geometry();
    const double designedFont = viewer->nameLabel->font().pointSizeF();
    for (const int percent : {125, 150, 200, 100}) {
        SCOPED_TRACE(percent);
        const Zoom zoom(percent);
        viewer->ShowAtSize(zoom);
        EXPECT_EQ(viewer->size(), zoom.size(designedSize));
        EXPECT_EQ(viewer->board->geometry(), zoom.rect(designedBoard));
        EXPECT_DOUBLE_EQ(viewer->nameLabel->font().pointSizeF(), designedFont * zoom.factor());
        // Pictures grow by whole blocks of their pixels, centred on their buttons.
        const QLabel* play = viewer->buttonPictures[ChordViewer::Play];
        EXPECT_EQ(play->size(), zoom.size(context.pictures.playPicture(0, true).size()));
        const QPoint offCentre =
            play->geometry().center() - viewer->buttons[ChordViewer::Play]->geometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2);
        EXPECT_EQ(viewer->degreePictures[1]->pixmap().size(),
                  zoom.size(context.pictures.intervalPicture(10).size()));
        // What is shown stays: the chord, its fingering and its counter.
        EXPECT_EQ(marks(), shownMarks);
        EXPECT_TRUE(viewer->fingerLabels[0][4]->isVisible());
        EXPECT_EQ(viewer->alternativeCountLabel->text(), shownCount);
    }
    EXPECT_EQ(look(), designed);
}

TEST_F(ViewerSizes, LeftHandedTheStripsChangeSidesAtAnySize) {
    viewer->ShowAtSize(Zoom(150));
    context.settings.Fingering = 1;
    viewer->MirrorViewer();
    EXPECT_EQ(viewer->toolbar->x(), Zoom(150).fromTwips(-45));
    EXPECT_EQ(viewer->scaleStrip->x(), Zoom(150).fromTwips(6750));
    viewer->ShowAtSize(Zoom());
    EXPECT_EQ(viewer->toolbar->x(), -3);
    EXPECT_EQ(viewer->scaleStrip->x(), 450);
}

// The board is drawn at the new size, not enlarged: each pixel of the designed drawing is found
// again at twice its place at 200 %, and the wires stay one designed pixel thick.
TEST_F(ViewerSizes, TheBoardIsDrawnAtTheNewSize) {
    const QImage designed = viewer->board->grab().toImage();
    viewer->ShowAtSize(Zoom(200));
    const QImage doubled = viewer->board->grab().toImage();
    ASSERT_EQ(doubled.size(), designed.size() * 2);
    int differing = 0;
    for (int y = 0; y < designed.height(); ++y) {
        for (int x = 0; x < designed.width(); ++x)
            differing += designed.pixel(x, y) != doubled.pixel(2 * x, 2 * y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(ViewerSizes, TheChordMenuAndTheChordListFollowTheChosenSize) {
    context.settings.MoreChordTypes = 1;
    ChordMenu designed(context);
    context.settings.Size = 200;
    ChordMenu menu(context);
    EXPECT_EQ(menu.size(), designed.size() * 2);
    context.settings.MoreChordTypes = 0;
    menu.ShowChordTypes();
    EXPECT_EQ(menu.size(), QSize(1224, 274));

    QMdiArea area;
    ChordList list(context);
    QMdiSubWindow* window = list.LoadInto(&area);
    EXPECT_EQ(window->size(), QSize(254, 640));
    list.ShowAtSize(Zoom());
    EXPECT_EQ(window->size(), QSize(127, 320));
}

} // namespace
} // namespace fbs::test
