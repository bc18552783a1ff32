/*
 * Checks the pictures that StoreViewerPictures and StoreMainToolbarPictures put into a
 * PictureStore: each holder's size, the exact pixels of the disabled arrows, the set of colours
 * each picture uses, and how left-handed pictures mirror right-handed ones. The fixture fills one
 * store for each test with handedness 0 and counts the meter callbacks each call makes. The
 * accessors chordMenuPicture, playPicture and intervalPicture are checked for which holder they
 * return. The holders are checked for refusing out-of-range indexes. A default-constructed store
 * already holds the interval labels, with no Store call.
 */
#include "render/PictureStore.h"

#include "tests/support/TestPalette.h"

#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace fbs {
namespace {

using test::TestFace;
using test::TestHighlight;
using test::TestShadow;

// The colour each picture code stands for under the test palette.
QColor colorOfCode(char code) {
    // Lists only the codes these tests use, with colours as the test palette gives them.
    switch (code) {
    case 'l':
        return TestFace;
    case 'd':
        return TestShadow;
    case 'b':
        return TestHighlight;
    case '0':
        return Qt::black;
    case '7':
        return QColor(192, 192, 192);
    case '8':
        return QColor(128, 128, 128);
    case 'F':
        return Qt::white;
    default:
        return {};
    }
}

// Collects the distinct pixel values, so tests compare which colours appear, not how often.
QSet<QRgb> colorsIn(const QImage& image) {
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colors.insert(image.pixel(x, y));
    }
    return colors;
}

QSet<QRgb> colorsOfCodes(const std::string& codes) {
    QSet<QRgb> colors;
    for (const char code : codes)
        colors.insert(colorOfCode(code).rgb());
    return colors;
}

QImage mirrorOf(const QImage& image) {
    // Flips left to right only, which is how a left-handed picture relates to its right-handed
    // one.
    return image.mirrored(true, false);
}

class PictureStoreTest : public ::testing::Test {
protected:
    PictureStoreTest() {
        // The third argument 0 builds right-handed pictures; each lambda counts one step of the
        // progress meter.
        StoreViewerPictures(store, palette, 0, [this] { ++viewerSteps; });
        StoreMainToolbarPictures(store, palette, [this] { ++toolbarSteps; });
    }

    QPalette palette = test::testPalette();
    PictureStore store;
    int viewerSteps = 0;
    int toolbarSteps = 0;
};

TEST_F(PictureStoreTest, AdvancesTheMeterTenAndFourTimes) {
    EXPECT_EQ(viewerSteps, 10);
    EXPECT_EQ(toolbarSteps, 4);
    // No meter (a rebuild after start-up) is fine too.
    EXPECT_NO_THROW(StoreViewerPictures(store, palette, 1, {}));
    EXPECT_NO_THROW(StoreMainToolbarPictures(store, palette, {}));
}

// Viewer holders count from 1; enabled 5 is not listed, and disabled holders stop at 7, which
// matches the range test further down.
TEST_F(PictureStoreTest, EveryHolderHasItsButtonSize) {
    const struct {
        const char* name;
        const QImage& picture;
        QSize size;
    } holders[] = {
        {"mainToolbarResting(0)", store.mainToolbarResting[0], {14, 20}},
        {"mainToolbarHighlighted(0)", store.mainToolbarHighlighted[0], {14, 20}},
        {"mainToolbarResting(1)", store.mainToolbarResting[1], {20, 18}},
        {"mainToolbarHighlighted(1)", store.mainToolbarHighlighted[1], {20, 18}},
        {"mainToolbarResting(2)", store.mainToolbarResting[2], {19, 19}},
        {"mainToolbarHighlighted(2)", store.mainToolbarHighlighted[2], {19, 19}},
        {"mainToolbarResting(3)", store.mainToolbarResting[3], {21, 20}},
        {"mainToolbarHighlighted(3)", store.mainToolbarHighlighted[3], {21, 20}},
        {"mainToolbarResting(4)", store.mainToolbarResting[4], {20, 20}},
        {"mainToolbarHighlighted(4)", store.mainToolbarHighlighted[4], {20, 20}},
        {"mainToolbarResting(5)", store.mainToolbarResting[5], {17, 19}},
        {"mainToolbarHighlighted(5)", store.mainToolbarHighlighted[5], {17, 19}},
        {"chordMenuPictures(0)", store.chordMenuPictures[0], {32, 32}},
        {"chordMenuPictures(1)", store.chordMenuPictures[1], {32, 32}},
        {"playPictures(0)", store.playPictures[0], {32, 32}},
        {"playPictures(1)", store.playPictures[1], {32, 32}},
        {"viewerButtonsEnabled(1)", store.viewerButtonsEnabled[1], {10, 6}},
        {"viewerButtonsEnabled(2)", store.viewerButtonsEnabled[2], {10, 15}},
        {"viewerButtonsEnabled(3)", store.viewerButtonsEnabled[3], {10, 6}},
        {"viewerButtonsEnabled(4)", store.viewerButtonsEnabled[4], {10, 15}},
        {"viewerButtonsEnabled(6)", store.viewerButtonsEnabled[6], {26, 32}},
        {"viewerButtonsEnabled(7)", store.viewerButtonsEnabled[7], {32, 27}},
        {"viewerButtonsEnabled(8)", store.viewerButtonsEnabled[8], {13, 30}},
        {"viewerButtonsEnabled(9)", store.viewerButtonsEnabled[9], {32, 32}},
        {"viewerButtonsEnabled(10)", store.viewerButtonsEnabled[10], {32, 11}},
        {"viewerButtonsDisabled(1)", store.viewerButtonsDisabled[1], {10, 6}},
        {"viewerButtonsDisabled(2)", store.viewerButtonsDisabled[2], {10, 15}},
        {"viewerButtonsDisabled(3)", store.viewerButtonsDisabled[3], {10, 6}},
        {"viewerButtonsDisabled(4)", store.viewerButtonsDisabled[4], {10, 15}},
        {"viewerButtonsDisabled(5)", store.viewerButtonsDisabled[5], {32, 32}},
        {"viewerButtonsDisabled(6)", store.viewerButtonsDisabled[6], {26, 32}},
        {"viewerButtonsDisabled(7)", store.viewerButtonsDisabled[7], {32, 27}},
    };
    for (const auto& holder : holders)
        EXPECT_EQ(holder.picture.size(), holder.size) << holder.name;
    // The first toolbar button's highlighted picture is the same image as its resting one.
    EXPECT_EQ(store.mainToolbarHighlighted[0], store.mainToolbarResting[0]);
}

TEST_F(PictureStoreTest, DisabledArrowsArePixelForPixelTheirRows) {
    const std::vector<std::string> down = {"dddddddddb", "ldddddddbl", "lldddddbll",
                                           "llldddblll", "lllldbllll", "llllblllll"};
    const std::vector<std::string> up = {"lllldlllll", "llldddllll", "lldddddlll",
                                         "ldddddddll", "dddddddddl", "bbbbbbbbbb"};
    const std::vector<std::string> bar = {"dddddddddb", "dddddddddb", "bbbbbbbbbb"};
    // The double down arrow is the down arrow twice and then the bar, 6 + 6 + 3 = 15 rows, which
    // matches its 10x15 size; the double up arrow is the bar and then the up arrow twice.
    std::vector<std::string> doubleDown = down;
    doubleDown.insert(doubleDown.end(), down.begin(), down.end());
    doubleDown.insert(doubleDown.end(), bar.begin(), bar.end());
    std::vector<std::string> doubleUp = bar;
    doubleUp.insert(doubleUp.end(), up.begin(), up.end());
    doubleUp.insert(doubleUp.end(), up.begin(), up.end());

    const struct {
        int index;
        const std::vector<std::string>& rows;
    } arrows[] = {{1, down}, {2, doubleDown}, {3, up}, {4, doubleUp}};
    for (const auto& arrow : arrows) {
        const QImage& picture = store.viewerButtonsDisabled[arrow.index];
        // The height is checked first so that arrow.rows[y] stays in range; every row string is 10
        // codes wide, like the picture.
        ASSERT_EQ(picture.height(), static_cast<int>(arrow.rows.size())) << arrow.index;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixelColor(x, y), colorOfCode(arrow.rows[y][x]))
                    << "viewerButtonsDisabled(" << arrow.index << ") at " << x << "," << y;
        }
    }
}

// Row-drawn pictures use exactly their colour codes, so the disabled ones take the
// scheme's face, shadow and highlight and nothing else.
TEST_F(PictureStoreTest, RowDrawnPicturesUseTheirColourCodes) {
    const struct {
        const char* name;
        const QImage& picture;
        std::string codes;
    } pictures[] = {
        {"printer", store.mainToolbarResting[3], "ld0F"},
        {"help page", store.mainToolbarResting[5], "ld0F"},
        {"volume ramp", store.viewerButtonsEnabled[10], "ld0"},
        {"chart page", store.viewerButtonsEnabled[7], "ld078F"},
        {"chart page, disabled", store.viewerButtonsDisabled[7], "ldb"},
        {"enharmonic swap, disabled", store.viewerButtonsDisabled[6], "ldb"},
        {"strumming hand, disabled", store.viewerButtonsDisabled[5], "ldb"},
        {"down arrow", store.viewerButtonsDisabled[1], "ldb"},
        {"double up arrow", store.viewerButtonsDisabled[4], "ldb"},
    };
    // Equal sets mean no listed code is missing and no colour outside the codes appears.
    for (const auto& p : pictures)
        EXPECT_EQ(colorsIn(p.picture), colorsOfCodes(p.codes)) << p.name;
}

TEST_F(PictureStoreTest, LeftHandedPicturesAreMirrorImages) {
    const QImage rightDisabled = store.viewerButtonsDisabled[5];
    // A symmetric picture would pass the mirror checks below trivially, so the hand must differ
    // from its own mirror image.
    ASSERT_NE(rightDisabled, mirrorOf(rightDisabled)) << "the hand must show its side";

    // Rebuilding with handedness 1 replaces the strumming hand with its mirror image, and
    // rebuilding with 0 restores the original.
    RebuildHandedPictures(store, palette, 1);
    EXPECT_EQ(store.viewerButtonsDisabled[5], mirrorOf(rightDisabled));
    // Column 1 of the right hand becomes column 32 of the left.
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(store.viewerButtonsDisabled[5].pixel(31, y), rightDisabled.pixel(0, y));
    RebuildHandedPictures(store, palette, 0);
    EXPECT_EQ(store.viewerButtonsDisabled[5], rightDisabled);

    // Play and chord-menu pictures keep both hands at once, right in slot 0 and left in slot 1.
    EXPECT_EQ(store.playPictures[1], mirrorOf(store.playPictures[0]));
    EXPECT_EQ(store.chordMenuPictures[1], mirrorOf(store.chordMenuPictures[0]));
    EXPECT_NE(store.chordMenuPictures[1], store.chordMenuPictures[0]);

    // Building left-handed from the start gives the same picture as rebuilding an existing store.
    PictureStore leftHanded;
    StoreViewerPictures(leftHanded, palette, 1, {});
    EXPECT_EQ(leftHanded.viewerButtonsDisabled[5], mirrorOf(rightDisabled));
}

TEST_F(PictureStoreTest, HandedButtonsTakeThePictureOfTheFingering) {
    // Compared by address: the accessors return references into the store's holders, not copies.
    EXPECT_EQ(&store.chordMenuPicture(0), &store.chordMenuPictures[0]);
    EXPECT_EQ(&store.chordMenuPicture(1), &store.chordMenuPictures[1]);
    EXPECT_EQ(&store.playPicture(1, true), &store.playPictures[1]);
    EXPECT_EQ(&store.playPicture(0, true), &store.playPictures[0]);
    // With false, playPicture(1, ...) returns the disabled strumming-hand holder rather than a
    // play picture.
    EXPECT_EQ(&store.playPicture(1, false), &store.viewerButtonsDisabled[5]);
    // A damaged setting counts as right-handed.
    EXPECT_EQ(&store.chordMenuPicture(7), &store.chordMenuPictures[0]);
}

TEST_F(PictureStoreTest, HoldersRefuseIndexesOutsideTheirRange) {
    // The holders throw std::out_of_range on a bad index instead of reading outside their range.
    EXPECT_THROW(store.viewerButtonsEnabled[0], std::out_of_range);
    EXPECT_THROW(store.viewerButtonsDisabled[8], std::out_of_range);
    EXPECT_THROW(store.mainToolbarResting[-1], std::out_of_range);
}

TEST(IntervalPicturesTest, DistinctMonochromeLabelsAndABlankTen) {
    // Nothing is stored, so the interval labels must exist from construction.
    const PictureStore store;
    const QSet<QRgb> blackAndWhite = {QColor(Qt::black).rgb(), QColor(Qt::white).rgb()};
    QSet<QByteArray> seen;
    for (int code = kFirstIntervalCode; code <= kLastIntervalCode; ++code) {
        const QImage& picture = store.intervalPictures[code];
        ASSERT_EQ(picture.size(), QSize(14, 9)) << code;
        const QSet<QRgb> colors = colorsIn(picture);
        // Code 10 is all white; each other label uses exactly black and white.
        if (code == 10) {
            EXPECT_EQ(colors, QSet<QRgb>{QColor(Qt::white).rgb()});
        } else {
            EXPECT_EQ(colors, blackAndWhite) << code;
        }
        // Labels are compared as raw image bytes, so two identical pictures would collide in seen.
        const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()),
                              static_cast<int>(picture.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << "code " << code << " repeats another label";
        seen.insert(bits);
    }
    // A code from a damaged fingering shows nothing rather than a wrong degree.
    EXPECT_EQ(store.intervalPicture(kLastIntervalCode + 1), store.intervalPictures[10]);
    EXPECT_EQ(store.intervalPicture(0), store.intervalPictures[10]);
    // An in-range code returns its own label.
    EXPECT_EQ(store.intervalPicture(14), store.intervalPictures[14]);
}

} // namespace
} // namespace fbs
