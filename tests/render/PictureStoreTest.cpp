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
    return image.mirrored(true, false);
}

class PictureStoreTest : public ::testing::Test {
protected:
    PictureStoreTest() {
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

TEST_F(PictureStoreTest, EveryHolderHasItsButtonSize) {
    const struct {
        const char* name;
        const QImage& picture;
        QSize size;
    } holders[] = {
        {"imgTBBoff(0)", store.imgTBBoff[0], {14, 20}},
        {"imgTBBon(0)", store.imgTBBon[0], {14, 20}},
        {"imgTBBoff(1)", store.imgTBBoff[1], {20, 18}},
        {"imgTBBon(1)", store.imgTBBon[1], {20, 18}},
        {"imgTBBoff(2)", store.imgTBBoff[2], {19, 19}},
        {"imgTBBon(2)", store.imgTBBon[2], {19, 19}},
        {"imgTBBoff(3)", store.imgTBBoff[3], {21, 20}},
        {"imgTBBon(3)", store.imgTBBon[3], {21, 20}},
        {"imgTBBoff(4)", store.imgTBBoff[4], {20, 20}},
        {"imgTBBon(4)", store.imgTBBon[4], {20, 20}},
        {"imgTBBoff(5)", store.imgTBBoff[5], {17, 19}},
        {"imgTBBon(5)", store.imgTBBon[5], {17, 19}},
        {"imgVuTBBchordMenu(0)", store.imgVuTBBchordMenu[0], {32, 32}},
        {"imgVuTBBchordMenu(1)", store.imgVuTBBchordMenu[1], {32, 32}},
        {"imgVuTBBplayOn(0)", store.imgVuTBBplayOn[0], {32, 32}},
        {"imgVuTBBplayOn(1)", store.imgVuTBBplayOn[1], {32, 32}},
        {"imgVuTBBon(1)", store.imgVuTBBon[1], {10, 6}},
        {"imgVuTBBon(2)", store.imgVuTBBon[2], {10, 15}},
        {"imgVuTBBon(3)", store.imgVuTBBon[3], {10, 6}},
        {"imgVuTBBon(4)", store.imgVuTBBon[4], {10, 15}},
        {"imgVuTBBon(6)", store.imgVuTBBon[6], {26, 32}},
        {"imgVuTBBon(7)", store.imgVuTBBon[7], {32, 27}},
        {"imgVuTBBon(8)", store.imgVuTBBon[8], {13, 30}},
        {"imgVuTBBon(9)", store.imgVuTBBon[9], {32, 32}},
        {"imgVuTBBon(10)", store.imgVuTBBon[10], {32, 11}},
        {"imgVuTBBdis(1)", store.imgVuTBBdis[1], {10, 6}},
        {"imgVuTBBdis(2)", store.imgVuTBBdis[2], {10, 15}},
        {"imgVuTBBdis(3)", store.imgVuTBBdis[3], {10, 6}},
        {"imgVuTBBdis(4)", store.imgVuTBBdis[4], {10, 15}},
        {"imgVuTBBdis(5)", store.imgVuTBBdis[5], {32, 32}},
        {"imgVuTBBdis(6)", store.imgVuTBBdis[6], {26, 32}},
        {"imgVuTBBdis(7)", store.imgVuTBBdis[7], {32, 27}},
    };
    for (const auto& holder : holders)
        EXPECT_EQ(holder.picture.size(), holder.size) << holder.name;
    EXPECT_EQ(store.imgTBBon[0], store.imgTBBoff[0]);
}

TEST_F(PictureStoreTest, DisabledArrowsArePixelForPixelTheirRows) {
    const std::vector<std::string> down = {"dddddddddb", "ldddddddbl", "lldddddbll",
                                           "llldddblll", "lllldbllll", "llllblllll"};
    const std::vector<std::string> up = {"lllldlllll", "llldddllll", "lldddddlll",
                                         "ldddddddll", "dddddddddl", "bbbbbbbbbb"};
    const std::vector<std::string> bar = {"dddddddddb", "dddddddddb", "bbbbbbbbbb"};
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
        const QImage& picture = store.imgVuTBBdis[arrow.index];
        ASSERT_EQ(picture.height(), static_cast<int>(arrow.rows.size())) << arrow.index;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                ASSERT_EQ(picture.pixelColor(x, y), colorOfCode(arrow.rows[y][x]))
                    << "imgVuTBBdis(" << arrow.index << ") at " << x << "," << y;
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
        {"printer", store.imgTBBoff[3], "ld0F"},
        {"help page", store.imgTBBoff[5], "ld0F"},
        {"volume ramp", store.imgVuTBBon[10], "ld0"},
        {"chart page", store.imgVuTBBon[7], "ld078F"},
        {"chart page, disabled", store.imgVuTBBdis[7], "ldb"},
        {"enharmonic swap, disabled", store.imgVuTBBdis[6], "ldb"},
        {"strumming hand, disabled", store.imgVuTBBdis[5], "ldb"},
        {"down arrow", store.imgVuTBBdis[1], "ldb"},
        {"double up arrow", store.imgVuTBBdis[4], "ldb"},
    };
    for (const auto& p : pictures)
        EXPECT_EQ(colorsIn(p.picture), colorsOfCodes(p.codes)) << p.name;
}

TEST_F(PictureStoreTest, LeftHandedPicturesAreMirrorImages) {
    const QImage rightDisabled = store.imgVuTBBdis[5];
    ASSERT_NE(rightDisabled, mirrorOf(rightDisabled)) << "the hand must show its side";

    RebuildHandedPictures(store, palette, 1);
    EXPECT_EQ(store.imgVuTBBdis[5], mirrorOf(rightDisabled));
    // Column 1 of the right hand becomes column 32 of the left.
    for (int y = 0; y < 32; ++y)
        EXPECT_EQ(store.imgVuTBBdis[5].pixel(31, y), rightDisabled.pixel(0, y));
    RebuildHandedPictures(store, palette, 0);
    EXPECT_EQ(store.imgVuTBBdis[5], rightDisabled);

    EXPECT_EQ(store.imgVuTBBplayOn[1], mirrorOf(store.imgVuTBBplayOn[0]));
    EXPECT_EQ(store.imgVuTBBchordMenu[1], mirrorOf(store.imgVuTBBchordMenu[0]));
    EXPECT_NE(store.imgVuTBBchordMenu[1], store.imgVuTBBchordMenu[0]);

    PictureStore leftHanded;
    StoreViewerPictures(leftHanded, palette, 1, {});
    EXPECT_EQ(leftHanded.imgVuTBBdis[5], mirrorOf(rightDisabled));
}

TEST_F(PictureStoreTest, HandedButtonsTakeThePictureOfTheFingering) {
    EXPECT_EQ(&store.chordMenuPicture(0), &store.imgVuTBBchordMenu[0]);
    EXPECT_EQ(&store.chordMenuPicture(1), &store.imgVuTBBchordMenu[1]);
    EXPECT_EQ(&store.playPicture(1, true), &store.imgVuTBBplayOn[1]);
    EXPECT_EQ(&store.playPicture(0, true), &store.imgVuTBBplayOn[0]);
    EXPECT_EQ(&store.playPicture(1, false), &store.imgVuTBBdis[5]);
    // A damaged setting counts as right-handed.
    EXPECT_EQ(&store.chordMenuPicture(7), &store.imgVuTBBchordMenu[0]);
}

TEST_F(PictureStoreTest, HoldersRefuseIndexesOutsideTheirRange) {
    EXPECT_THROW(store.imgVuTBBon[0], std::out_of_range);
    EXPECT_THROW(store.imgVuTBBdis[8], std::out_of_range);
    EXPECT_THROW(store.imgTBBoff[-1], std::out_of_range);
}

TEST(IntervalPicturesTest, DistinctMonochromeLabelsAndABlankTen) {
    const PictureStore store;
    const QSet<QRgb> blackAndWhite = {QColor(Qt::black).rgb(), QColor(Qt::white).rgb()};
    QSet<QByteArray> seen;
    for (int code = 10; code <= 30; ++code) {
        const QImage& picture = store.imgInterval[code];
        ASSERT_EQ(picture.size(), QSize(14, 9)) << code;
        const QSet<QRgb> colors = colorsIn(picture);
        if (code == 10) {
            EXPECT_EQ(colors, QSet<QRgb>{QColor(Qt::white).rgb()});
        } else {
            EXPECT_EQ(colors, blackAndWhite) << code;
        }
        const QByteArray bits(reinterpret_cast<const char*>(picture.constBits()),
                              static_cast<int>(picture.sizeInBytes()));
        EXPECT_FALSE(seen.contains(bits)) << "code " << code << " repeats another label";
        seen.insert(bits);
    }
    // A code from a damaged fingering shows nothing rather than a wrong degree.
    EXPECT_EQ(store.intervalPicture(31), store.imgInterval[10]);
    EXPECT_EQ(store.intervalPicture(0), store.imgInterval[10]);
    EXPECT_EQ(store.intervalPicture(14), store.imgInterval[14]);
}

} // namespace
} // namespace fbs
