/*
 * Drives MainToolbar on a PictureBox inside a shown plain window. SetUp stores the toolbar
 * pictures in the context, sizes the box from twips, attaches a RecordingSurface to catch the
 * drawing, and builds the toolbar with a command callback that appends the button index to ran.
 * Mouse events are built by hand and sent straight to each face, so the tests step through press,
 * drag, release, hover and leave, then read look(), the picture pixmaps, the label positions and
 * the recorded Line calls. Geometry is checked in twips, with the tests counting one pixel as 15
 * twips.
 */
#include "ui/shell/MainToolbar.h"

#include "render/PictureStore.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "tests/support/RecordingSurface.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/PictureBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace fbs::test {
namespace {

using Look = MainToolbar::Look;

// The toolbar's size in twips; pixels() converts it when the box is laid out.
constexpr int ToolbarWidth = 6000;
constexpr int ToolbarHeight = 660;

// A toolbar built on its own box in a shown window. Mouse events go straight to the faces, so
// no event loop runs.
class MainToolbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pictures must be stored before BuildToolbar, because the tests compare each label
        // against these same images.
        StoreMainToolbarPictures(context.pictures, QApplication::palette(), {});
        toolBar = new PictureBox(&window);
        toolBar->setGeometry(0, 0, pixels(ToolbarWidth), pixels(ToolbarHeight));
        // The observer is attached before the toolbar is built, so the edge lines drawn while
        // building are recorded too.
        toolBar->setObserver(&drawn);
        // The window is taller than the box, which leaves room below it for the line edit in the
        // focus test.
        window.resize(pixels(ToolbarWidth), pixels(2000));
        window.show();
        // The callback only records the button index, so no real command runs.
        toolbar = new MainToolbar(toolBar, context, [this](int button) { ran.push_back(button); });
        toolbar->BuildToolbar();
    }

    QWidget* face(int index) const { return toolbar->buttons[static_cast<std::size_t>(index)]; }
    QLabel* picture(int index) const {
        return toolbar->buttonPictures[static_cast<std::size_t>(index)];
    }
    QLabel* caption(int index) const {
        return toolbar->buttonCaptions[static_cast<std::size_t>(index)];
    }
    QPoint middle(int index) const { return face(index)->rect().center(); }

    void mouse(int index, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons held) {
        // The local point and its global mapping are both supplied, and button and held give the
        // state after the event, which is why a release holds NoButton.
        QMouseEvent event(type, QPointF(at), face(index)->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(face(index), &event);
    }
    void press(int index, QPoint at) {
        mouse(index, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void drag(int index, QPoint at) {
        mouse(index, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    void release(int index, QPoint at) {
        mouse(index, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void hover(int index) {
        mouse(index, QEvent::MouseMove, middle(index), Qt::NoButton, Qt::NoButton);
    }
    void leave(int index) {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(face(index), &event);
    }

    // The expected image is converted to the label's pixel format first, so that a difference in
    // format alone cannot spoil the comparison.
    bool showsPicture(int index, const QImage& expected) const {
        return picture(index)->pixmap().toImage() ==
               expected.convertToFormat(picture(index)->pixmap().toImage().format());
    }

    QList<RecordingSurface::Call> lines() const {
        QList<RecordingSurface::Call> found;
        for (const RecordingSurface::Call& call : drawn.calls) {
            if (call.op == QStringLiteral("Line"))
                found.append(call);
        }
        return found;
    }

    // The expected colours are looked up through the box's own palette.
    QColor system(int number) const { return SystemColor(toolBar->palette(), number); }

    ProgramContext context;
    RecordingSurface drawn;
    std::vector<int> ran;
    QWidget window;
    PictureBox* toolBar = nullptr;
    MainToolbar* toolbar = nullptr;
};

TEST_F(MainToolbarTest, FacesTouchWithPicturesAndCaptionBoxesCentredUnderThem) {
    const char* captions[] = {"New", "Open", "Save", "Print", "Options", "Help"};
    for (int i = 0; i < MainToolbar::ButtonCount; ++i) {
        SCOPED_TRACE(captions[i]);
        if (i > 0) {
            // The faces touch: each starts one pixel past the previous face's right edge.
            EXPECT_EQ(face(i)->x(), face(i - 1)->geometry().right() + 1);
        }
        const QRect faceRect = face(i)->geometry();
        const QRect box = caption(i)->geometry();
        EXPECT_EQ(caption(i)->text(), QString::fromLatin1(captions[i]));
        const int textWidth =
            QFontMetrics(caption(i)->font()).horizontalAdvance(caption(i)->text());
        // Each caption box is one pixel (15 twips) wider than its text, 210 twips tall, and sits
        // 360 twips below the top of its face, while the picture sits 45 twips below it.
        EXPECT_EQ(twips(box.width()), twips(textWidth) + 15);
        EXPECT_EQ(twips(box.height()), 210);
        EXPECT_EQ(twips(box.y()), twips(faceRect.y()) + 360);
        // Centred to the pixel: the two margins differ by at most one pixel.
        EXPECT_LE(std::abs((box.x() - faceRect.x()) - (faceRect.right() - box.right())), 1);

        const QRect pic = picture(i)->geometry();
        EXPECT_EQ(pic.size(), context.pictures.mainToolbarResting[i].size());
        EXPECT_EQ(twips(pic.y()), twips(faceRect.y()) + 45);
        EXPECT_LE(std::abs((pic.x() - faceRect.x()) - (faceRect.right() - pic.right())), 1);
        EXPECT_TRUE(showsPicture(i, context.pictures.mainToolbarResting[i]));
    }
}

TEST_F(MainToolbarTest, PressOnSaveDraggedOffAndReleasedRunsNothingAndRests) {
    constexpr int save = 2;
    const QPoint restingPicture = picture(save)->pos();
    const QPoint restingCaption = caption(save)->pos();

    press(save, middle(save));
    EXPECT_EQ(toolbar->look(save), Look::Pressed);
    // A press shifts both the picture and the caption one pixel right and down, and the picture
    // switches to its highlighted image.
    EXPECT_EQ(picture(save)->pos(), restingPicture + QPoint(1, 1));
    EXPECT_EQ(caption(save)->pos(), restingCaption + QPoint(1, 1));
    EXPECT_TRUE(showsPicture(save, context.pictures.mainToolbarHighlighted[save]));
    // Leaving the face takes only a light away, never the pressed look.
    leave(save);
    EXPECT_EQ(toolbar->look(save), Look::Pressed);

    // This point lies left of the face's own rect, so the release falls outside the button.
    const QPoint away(-30, 5);
    drag(save, away);
    release(save, away);

    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(toolbar->look(save), Look::Resting);
    EXPECT_EQ(picture(save)->pos(), restingPicture);
    EXPECT_EQ(caption(save)->pos(), restingCaption);
    EXPECT_TRUE(showsPicture(save, context.pictures.mainToolbarResting[save]));

    // The refused press leaves nothing armed for the next click.
    press(save, middle(save));
    release(save, middle(save));
    EXPECT_EQ(ran, std::vector<int>{save});
}

TEST_F(MainToolbarTest, AClickRunsItsButtonsCommandAndLeavesItLit) {
    for (int i = 0; i < MainToolbar::ButtonCount; ++i) {
        ran.clear();
        press(i, middle(i));
        release(i, middle(i));
        EXPECT_EQ(ran, std::vector<int>{i});
        // After a click the pointer is still over the face, so the button stays lit rather than
        // resting.
        EXPECT_EQ(toolbar->look(i), Look::Highlighted);
    }
}

TEST_F(MainToolbarTest, HoverDrawsARaisedOnePixelBorderAroundTheFaceAndLightsThePicture) {
    constexpr int open = 1;
    drawn.calls.clear();
    hover(open);

    EXPECT_EQ(toolbar->look(open), Look::Highlighted);
    EXPECT_TRUE(showsPicture(open, context.pictures.mainToolbarHighlighted[open]));
    // The border is computed in twips; w and h stop one pixel short, so the right and bottom lines
    // fall on the last pixel column and row, and each line runs 15 twips further to cover its end
    // pixel. A face 60 px wide at x 0 gives w = 885, and its bottom line runs from 0 to 900.
    const int l = twips(face(open)->x());
    const int t = twips(face(open)->y());
    const int w = twips(face(open)->width()) - 15;
    const int h = twips(face(open)->height()) - 15;
    const QColor shadow = system(sys::ButtonShadow);
    const QColor light = system(sys::ButtonHighlight);
    const struct {
        int x1, y1, x2, y2;
        QColor color;
    } expected[] = {{l, t + h, l + w + 15, t + h, shadow},
                    {l + w, t, l + w, t + h + 15, shadow},
                    {l, t, l + w + 15, t, light},
                    {l, t, l, t + h + 15, light}};
    const QList<RecordingSurface::Call> border = lines();
    // The calls were cleared just before the hover, so exactly four lines are expected.
    ASSERT_EQ(border.size(), 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(QLine(border[k].x1, border[k].y1, border[k].x2, border[k].y2),
                  QLine(expected[k].x1, expected[k].y1, expected[k].x2, expected[k].y2));
        EXPECT_EQ(border[k].color, expected[k].color);
    }

    // Moving on to the next button takes the light with it.
    hover(open + 1);
    EXPECT_EQ(toolbar->look(open), Look::Resting);
    EXPECT_EQ(toolbar->look(open + 1), Look::Highlighted);
}

TEST_F(MainToolbarTest, TheLightGoesOutWhenThePointerLeavesOrTheWindowIsNoLongerActive) {
    constexpr int open = 1;
    QWidget other;
    const struct {
        const char* name;
        std::function<void()> happen;
        Look expected;
    } cases[] = {
        {"pointer stays, window active", [] {}, Look::Highlighted},
        {"pointer left quickly", [this] { leave(open); }, Look::Resting},
        {"another window became active",
         [&] {
             other.show();
             QApplication::setActiveWindow(&other);
         },
         Look::Resting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with the test window active and the button lit.
        QApplication::setActiveWindow(&window);
        hover(open);
        ASSERT_EQ(toolbar->look(open), Look::Highlighted);
        // Cleared so that only the lines drawn by the event in this case are counted.
        drawn.calls.clear();
        c.happen();
        EXPECT_EQ(toolbar->look(open), c.expected);
        if (c.expected == Look::Resting) {
            EXPECT_TRUE(showsPicture(open, context.pictures.mainToolbarResting[open]));
            // Erasing redraws the border in the button-face colour.
            for (const RecordingSurface::Call& line : lines())
                EXPECT_EQ(line.color, system(sys::ButtonFace));
        }
        // Resets between cases, and calling it must itself leave the button resting.
        toolbar->ClearToolbarHighlight();
        EXPECT_EQ(toolbar->look(open), Look::Resting);
    }
}

TEST_F(MainToolbarTest, EdgeLinesAreRedrawnWhenTheWidthChanges) {
    const auto edgeLines = [this](int widthTwips) {
        const int h = ToolbarHeight;
        // In twips: two lines at the top (0 and 15) and two at the bottom (h-30 and h-15), each
        // spanning the full width.
        return QList<QLine>{QLine(0, 0, widthTwips, 0), QLine(0, 15, widthTwips, 15),
                            QLine(0, h - 30, widthTwips, h - 30),
                            QLine(0, h - 15, widthTwips, h - 15)};
    };
    const auto drawnLines = [this] {
        QList<QLine> found;
        for (const RecordingSurface::Call& call : lines())
            found.append(QLine(call.x1, call.y1, call.x2, call.y2));
        return found;
    };

    // The toolbar drew them when it was made.
    EXPECT_EQ(drawnLines(), edgeLines(ToolbarWidth));
    const QList<RecordingSurface::Call> first = lines();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].color, system(sys::ButtonShadow));
    EXPECT_EQ(first[1].color, system(sys::ButtonHighlight));
    EXPECT_EQ(first[2].color, system(sys::ButtonShadow));
    EXPECT_EQ(first[3].color, QColor(Qt::black));

    drawn.calls.clear();
    // A widening of 1500 twips, 100 pixels by the test's count, must redraw all four lines across
    // the new width.
    toolBar->resize(pixels(ToolbarWidth + 1500), toolBar->height());
    EXPECT_EQ(drawnLines(), edgeLines(ToolbarWidth + 1500));
}

TEST_F(MainToolbarTest, FocusGoesBackToTheLastFocusedControl) {
    auto* edit = new QLineEdit(&window);
    edit->move(0, toolBar->height() + 10);
    edit->show();

    // Nothing recorded yet: a click runs and the focus stays where it was.
    press(3, middle(3));
    release(3, middle(3));
    EXPECT_EQ(ran, std::vector<int>{3});
    EXPECT_EQ(window.focusWidget(), nullptr);

    // Once a control is recorded, even a press and release outside the face, which runs nothing,
    // gives the focus back to it.
    context.LastFocusedControl = edit;
    press(3, QPoint(-30, 5));
    release(3, QPoint(-30, 5));
    EXPECT_EQ(window.focusWidget(), edit);

    edit->clearFocus();
    // A focus-in event on the toolbar box also hands the focus back to the recorded control.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(toolBar, &focusIn);
    EXPECT_EQ(window.focusWidget(), edit);
}

} // namespace
} // namespace fbs::test
