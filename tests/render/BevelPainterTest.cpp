/*
 * Pins down BevelPainter's drawing exactly. Each drawing method is run against a RecordingSurface,
 * and the recorded calls become text naming the operation, twip coordinates and colour, so one
 * comparison checks the whole ordered sequence. The fixture box sits at 30,45 and is 90 by 60
 * twips; colour scheme, border type and bevel width change per case. Further tests cover a fresh
 * painter's defaults, refused bevel widths, unknown schemes, shadow colours taken from the
 * palette, and a QImage check that EraseBorder covers every pixel DrawBorder painted.
 */
#include "render/BevelPainter.h"

#include "render/PainterSurface.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TestPalette.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

namespace fbs {
namespace {

using test::RecordingSurface;
using test::TestFace;
using test::TestHighlight;
using test::TestShadow;
using Drawing = void (BevelPainter::*)(Surface&) const;

// Gives known colours role names so the expected strings read as roles. The test palette's colours
// are tried first, so if one equals black or a grey, its palette name wins. Any other colour falls
// back to its #rrggbb name.
QString nameOf(const QColor& color) {
    if (color == TestFace)
        return "face";
    if (color == TestShadow)
        return "shadow";
    if (color == TestHighlight)
        return "highlight";
    if (color == QColor(Qt::black))
        return "black";
    if (color == QColor(192, 192, 192))
        return "grey";
    if (color == QColor(128, 128, 128))
        return "dark-grey";
    if (color == QColor(Qt::white))
        return "white";
    return color.name();
}

// "Line 30,45 135,45 shadow": what was drawn, in the order it was drawn.
std::vector<std::string> describe(const QList<RecordingSurface::Call>& calls) {
    std::vector<std::string> texts;
    for (const RecordingSurface::Call& call : calls) {
        QString text = call.op;
        // A DrawWidth call carries only the pen width, in x1, so its text has no points or colour.
        // Every other call prints both corners and the named colour, and a Box also says whether
        // it is filled.
        if (call.op == "DrawWidth")
            text += QString(" %1").arg(call.x1);
        else
            text += QString(" %1,%2 %3,%4 %5")
                        .arg(call.x1)
                        .arg(call.y1)
                        .arg(call.x2)
                        .arg(call.y2)
                        .arg(nameOf(call.color));
        if (call.op == "Box")
            text += call.filled ? " filled" : " outline";
        texts.push_back(text.toStdString());
    }
    return texts;
}

// A small box: left 30, top 45, width 90, height 60 twips (2 px in, 6 x 4 px across).
class BoxMakerTest : public ::testing::Test {
protected:
    // At 15 twips a pixel, left 30 is pixel 2, top 45 is pixel 3, width 90 is 6 pixels and height
    // 60 is 4 pixels.
    BoxMakerTest() {
        box.setPalette(test::testPalette());
        box.setLeft(30);
        box.setTop(45);
        box.setWidth(90);
        box.setHeight(60);
    }

    // Takes a pointer to a const drawing method, so each of the painter's drawing methods can be
    // recorded from the same fixture state.
    std::vector<std::string> draw(Drawing drawing) {
        RecordingSurface surface;
        (box.*drawing)(surface);
        return describe(surface.calls);
    }

    QStringList refusals;
    // The painter reports rejected values through this callback into refusals. refusals is
    // declared first, so it is constructed before the painter that holds the lambda.
    BevelPainter box{[this](const QString& message) { refusals << message; }};
};

struct DrawingCase {
    const char* name;
    int scheme;
    int type;
    int bevel;
    Drawing drawing;
    std::vector<std::string> expected;
};

class BoxDrawingTest : public BoxMakerTest, public ::testing::WithParamInterface<DrawingCase> {};

TEST_P(BoxDrawingTest, DrawsExactLinesInOrder) {
    const DrawingCase& c = GetParam();
    box.setColorScheme(c.scheme);
    box.setBorderType(c.type);
    box.setBorderBevelWidth(c.bevel);
    EXPECT_EQ(draw(c.drawing), c.expected);
}

// In these cases the bottom line is at y 105 = 45 + 60 and the right line at x 120 = 30 + 90.
// Horizontal lines run to 135 and vertical ones to 120, one 15-twip pixel past the box. With a
// bevel width of 2, the inner row sits one pixel inside, at 45,60 and 105,90. Type 0 draws the
// shadow lines first and type 1 swaps the two colours; other types draw only the pen width.
const DrawingCase kDrawingCases[] = {
    {"BorderRaised",
     0,
     0,
     1,
     &BevelPainter::DrawBorder,
     {"DrawWidth 1", "Line 30,105 135,105 shadow", "Line 120,45 120,120 shadow",
      "Line 30,45 135,45 highlight", "Line 30,45 30,120 highlight"}},
    {"BorderInset",
     0,
     1,
     1,
     &BevelPainter::DrawBorder,
     {"DrawWidth 1", "Line 30,45 135,45 shadow", "Line 30,45 30,120 shadow",
      "Line 30,105 135,105 highlight", "Line 120,45 120,120 highlight"}},
    {"BorderRaisedTwoPixelsInGreys",
     1,
     0,
     2,
     &BevelPainter::DrawBorder,
     {"DrawWidth 1", "Line 30,105 135,105 dark-grey", "Line 120,45 120,120 dark-grey",
      "Line 45,90 120,90 dark-grey", "Line 105,60 105,105 dark-grey", "Line 30,45 135,45 white",
      "Line 30,45 30,120 white", "Line 45,60 120,60 white", "Line 45,60 45,105 white"}},
    {"BorderInsetTwoPixels",
     0,
     1,
     2,
     &BevelPainter::DrawBorder,
     {"DrawWidth 1", "Line 30,45 135,45 shadow", "Line 30,45 30,120 shadow",
      "Line 45,60 120,60 shadow", "Line 45,60 45,105 shadow", "Line 30,105 135,105 highlight",
      "Line 120,45 120,120 highlight", "Line 45,90 120,90 highlight",
      "Line 105,60 105,105 highlight"}},
    {"BorderOfUnknownTypeDrawsNothing", 0, 2, 1, &BevelPainter::DrawBorder, {"DrawWidth 1"}},
    {"EraseTwoPixels",
     0,
     0,
     2,
     &BevelPainter::EraseBorder,
     {"DrawWidth 1", "Line 30,45 135,45 face", "Line 30,45 30,120 face", "Line 45,60 120,60 face",
      "Line 45,60 45,105 face", "Line 30,105 135,105 face", "Line 120,45 120,120 face",
      "Line 45,90 120,90 face", "Line 105,60 105,105 face"}},
    {"EtchedFrameIgnoresTypeAndWidth",
     0,
     1,
     2,
     &BevelPainter::DrawFrame,
     {"DrawWidth 1", "Line 45,60 105,60 highlight", "Line 45,60 45,90 highlight",
      "Line 120,45 120,120 highlight", "Line 30,105 135,105 highlight",
      "Box 30,45 105,90 shadow outline"}},
    // Button and dialog borders use the system colours whatever the scheme.
    {"ButtonRaised",
     1,
     0,
     1,
     &BevelPainter::DrawWindowsButtonBorder,
     {"DrawWidth 1", "Line 120,45 120,120 black", "Line 30,105 135,105 black",
      "Line 105,60 105,105 shadow", "Line 45,90 120,90 shadow", "Line 30,45 120,45 highlight",
      "Line 30,45 30,105 highlight", "Line 45,60 105,60 face", "Line 45,60 45,90 face"}},
    {"ButtonPressed",
     1,
     1,
     2,
     &BevelPainter::DrawWindowsButtonBorder,
     {"DrawWidth 1", "Line 120,45 120,120 highlight", "Line 30,105 135,105 highlight",
      "Line 30,45 120,45 black", "Line 30,45 30,105 black", "Line 45,60 120,60 shadow",
      "Line 45,60 45,105 shadow", "Line 105,75 105,105 face", "Line 60,90 120,90 face"}},
    {"ButtonOfUnknownTypeOnlySetsThePen",
     0,
     7,
     1,
     &BevelPainter::DrawWindowsButtonBorder,
     {"DrawWidth 1"}},
    {"Dialog",
     1,
     1,
     1,
     &BevelPainter::DrawWindowsDialogBorder,
     {"DrawWidth 1", "Line 120,45 120,120 black", "Line 30,105 135,105 black",
      "Line 105,60 105,105 shadow", "Line 45,90 120,90 shadow", "Line 30,45 120,45 face",
      "Line 30,45 30,105 face", "Line 45,60 105,60 highlight", "Line 45,60 45,90 highlight"}},
};

INSTANTIATE_TEST_SUITE_P(Drawings, BoxDrawingTest, ::testing::ValuesIn(kDrawingCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Before any setter runs, DrawBorder only sets the pen width, and DrawFrame draws in black where
// the etched case uses highlight and shadow. The scheme also reads back as 1.
TEST_F(BoxMakerTest, FreshInstanceDrawsNoBevelAndABlackFrame) {
    EXPECT_EQ(draw(&BevelPainter::DrawBorder), std::vector<std::string>{"DrawWidth 1"});
    const std::vector<std::string> expected = {"DrawWidth 1",
                                               "Line 45,60 105,60 black",
                                               "Line 45,60 45,90 black",
                                               "Line 120,45 120,120 black",
                                               "Line 30,105 135,105 black",
                                               "Box 30,45 105,90 black outline"};
    EXPECT_EQ(draw(&BevelPainter::DrawFrame), expected);
    EXPECT_EQ(box.ColorScheme(), 1);
}

TEST_F(BoxMakerTest, RefusesBevelWidthsOtherThanOneAndTwo) {
    box.setBorderBevelWidth(2);
    // Width 2 is set first so each rejected value can be seen to leave the last valid width in
    // place. Each refusal is reported once, with the value that was rejected.
    for (const int width : {3, 0, -1}) {
        box.setBorderBevelWidth(width);
        EXPECT_EQ(box.BorderBevelWidth(), 2) << width;
    }
    EXPECT_EQ(refusals,
              QStringList({"Invalid Border Bevel Width: 3", "Invalid Border Bevel Width: 0",
                           "Invalid Border Bevel Width: -1"}));
    box.setBorderBevelWidth(1);
    EXPECT_EQ(box.BorderBevelWidth(), 1);
    EXPECT_EQ(refusals.size(), 3);
}

TEST_F(BoxMakerTest, ColorSchemeReadsBackAndIgnoresUnknownValues) {
    box.setColorScheme(0);
    EXPECT_EQ(box.ColorScheme(), 0);
    box.setColorScheme(1);
    EXPECT_EQ(box.ColorScheme(), 1);
    box.setColorScheme(0);
    // Scheme 2 is not accepted, so the scheme stays 0. A raised one-pixel border therefore keeps
    // scheme 0's shadow colour on its first line rather than scheme 1's dark grey.
    box.setColorScheme(2);
    EXPECT_EQ(box.ColorScheme(), 0);
    box.setBorderBevelWidth(1);
    EXPECT_EQ(draw(&BevelPainter::DrawBorder)[1], "Line 30,105 135,105 shadow");
}

TEST_F(BoxMakerTest, SystemColoursFollowThePaletteWhenDrawing) {
    box.setColorScheme(0);
    box.setBorderBevelWidth(1);
    QPalette changed = test::testPalette();
    // Only the Dark role changes, and the bottom shadow line turns white, so scheme 0's shadow is
    // the palette's Dark colour.
    changed.setColor(QPalette::Dark, Qt::white);
    box.setPalette(changed);
    EXPECT_EQ(draw(&BevelPainter::DrawBorder)[1], "Line 30,105 135,105 white");
}

// On a real picture, drawing then erasing a border with the same settings leaves nothing but
// the face, and every pixel of the border, end pixels included, was covered.
TEST_F(BoxMakerTest, EraseCoversEveryPixelOfTheBorderOnAPicture) {
    QImage image(12, 10, QImage::Format_RGB32);
    image.fill(TestFace);
    const auto paint = [&](Drawing drawing) {
        QPainter painter(&image);
        // Scaling by 1/15 turns twips into pixels: 30,45 lands on pixel 2,3, and the lines' end
        // points reach pixels 8 across and 7 down.
        painter.scale(1.0 / 15, 1.0 / 15);
        PainterSurface surface(painter, TestFace);
        (box.*drawing)(surface);
    };
    box.setColorScheme(0);
    box.setBorderBevelWidth(2);
    paint(&BevelPainter::DrawBorder);
    // Rectangle 30,45 90x60 twips: pixels 2-8 across and 3-7 down, two pixels deep.
    EXPECT_EQ(image.pixelColor(2, 3), TestHighlight);
    EXPECT_EQ(image.pixelColor(8, 3), TestHighlight);
    EXPECT_EQ(image.pixelColor(2, 7), TestHighlight);
    // Pixel 2,7 lies on both the bottom shadow line and the left highlight line, and the highlight
    // is drawn later, so it wins. Pixel 8,7 is reached only by shadow lines.
    EXPECT_EQ(image.pixelColor(8, 7), TestShadow);
    EXPECT_EQ(image.pixelColor(7, 6), TestShadow);
    EXPECT_EQ(image.pixelColor(3, 4), TestHighlight);
    EXPECT_EQ(image.pixelColor(5, 5), TestFace);
    paint(&BevelPainter::EraseBorder);
    // Erasing with the same settings must return every pixel, the lines' end pixels included, to
    // the face colour.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), TestFace) << x << "," << y;
    }
}

} // namespace
} // namespace fbs
