/*
 * Tests that RenderPictureRows turns rows of one-character colour codes into an image, one pixel
 * per character with rows running from the top, and can mirror the columns. Codes 'l', 'd' and 'b'
 * take the face, shadow and highlight colours of the palette passed in. Malformed rows throw
 * std::invalid_argument with a message naming the fault. CopyAtSize keeps the top-left part of a
 * picture and fills any extra width or height with a given colour.
 */
#include "render/PictureRows.h"

#include "tests/support/TestPalette.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace fbs {
namespace {

using test::TestFace;
using test::TestHighlight;
using test::TestShadow;

TEST(PictureRowsTest, EveryCodeHasItsColour) {
    // One row holding all nineteen codes, so column x of the image carries code x and can be
    // checked against expected[x].
    const std::vector<std::string_view> rows = {"0123456789ABCDEFldb"};
    const std::vector<QColor> expected = {
        {0, 0, 0},       {0, 0, 128},   {0, 128, 0},     {0, 128, 128},   {128, 0, 0},
        {128, 0, 128},   {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},
        {0, 255, 0},     {0, 255, 255}, {255, 0, 0},     {255, 0, 255},   {255, 255, 0},
        {255, 255, 255}, TestFace,      TestShadow,      TestHighlight};
    const QImage image = RenderPictureRows(rows, test::testPalette());
    ASSERT_EQ(image.size(), QSize(19, 1));
    // The failure message prints the code character, so a wrong colour names its code.
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixelColor(x, 0), expected[static_cast<std::size_t>(x)]) << rows[0][x];
}

TEST(PictureRowsTest, RowsRunTopToBottomAndMirroringSwapsColumns) {
    // Pixel (0,0) is code '0', black, and pixel (2,1) is code 'b', the palette's highlight.
    const std::vector<std::string_view> rows = {"0Fl", "d9b"};
    const QPalette palette = test::testPalette();
    const QImage plain = RenderPictureRows(rows, palette);
    const QImage mirrored = RenderPictureRows(rows, palette, true);
    ASSERT_EQ(plain.size(), QSize(3, 2));
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(plain.pixelColor(2, 1), TestHighlight);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(mirrored.pixelColor(x, y), plain.pixelColor(2 - x, y)) << x << "," << y;
    }
}

// Each reason is matched as a substring of what(); columns count from 1, so the 'x' in "l0x" is at
// column 3.
TEST(PictureRowsTest, RefusesMalformedRows) {
    const struct {
        std::vector<std::string_view> rows;
        const char* reason;
    } cases[] = {
        {{}, "empty"},
        {{""}, "empty"},
        {{"lll", "ll"}, "row 2 is 2 pixels long"},
        {{"lll", "l0x"}, "unknown colour code 'x' at column 3"},
        {{"lLl"}, "unknown colour code 'L'"},
    };
    for (const auto& c : cases) {
        try {
            RenderPictureRows(c.rows, test::testPalette());
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted rows meant to fail with: " << c.reason;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(PictureRowsTest, CopyAtSizeCutsFromTheTopLeftOrPadsWithTheBackground) {
    const std::vector<std::string_view> rows = {"0F9", "F0C", "9C0"};
    const QImage source = RenderPictureRows(rows, test::testPalette());

    // A 2x1 cut keeps "0F" from the first row: black, then white.
    const QImage cut = CopyAtSize(source, 2, 1, TestFace);
    ASSERT_EQ(cut.size(), QSize(2, 1));
    EXPECT_EQ(cut.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(cut.pixelColor(1, 0), QColor(Qt::white));

    // Pixel (2,2) is still the source's '0'; column 3 and row 4 lie outside the 3x3 source, so
    // they take the TestFace fill.
    const QImage padded = CopyAtSize(source, 4, 5, TestFace);
    ASSERT_EQ(padded.size(), QSize(4, 5));
    EXPECT_EQ(padded.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(padded.pixelColor(3, 0), TestFace);
    EXPECT_EQ(padded.pixelColor(0, 4), TestFace);

    // A zero width is refused rather than giving an empty image.
    EXPECT_THROW(CopyAtSize(source, 0, 3, TestFace), std::invalid_argument);
}

} // namespace
} // namespace fbs
