#include "tests/support/RecordingSurface.h"
#include "ui/shell/StartUpMeter.h"
#include "ui/shell/StartUpWindow.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/WindowPlacement.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace fbs {
namespace {

TEST(CenterWindow, CentresOnTheClientAreaAndNeverGoesAboveOrLeftOfIt) {
    struct Case {
        QSize clientPixels;
        QSize window;
        int controlHeight;
        QPoint expected;
    };
    const Case cases[] = {
        {{800, 600}, {3000, 2000}, 0, {4500, 3500}},
        // Half the control's height is taken off the top.
        {{800, 600}, {3000, 2000}, 600, {4500, 3200}},
        // Larger than the area: pinned to 0,0.
        {{100, 100}, {3000, 2000}, 0, {0, 0}},
        {{800, 100}, {3000, 2000}, 0, {4500, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CenteredPosition(c.clientPixels, c.window, c.controlHeight), c.expected);
}

// The chord list stands 8 pixels off the workspace's corner, 127 x 320 at 100 % and 254 x 640
// at 200 %; the viewer's frame is 507 x 400 at 100 % and 1004 x 774 at 200 %.
TEST(ViewerPosition, TheViewerNeverCoversTheChordListWhenTheWorkspaceHasRoomForBoth) {
    struct Case {
        const char* screen;
        QSize workspace;
        QRect list;
        QSize viewer;
        QPoint expected;
    };
    const Case cases[] = {
        // Centred as always where that leaves the list clear.
        {"1280x1024 at 100 %", {1280, 940}, {8, 8, 127, 320}, {507, 400}, {386, 270}},
        {"1280x1024 at 150 %", {1280, 940}, {8, 8, 191, 480}, {755, 587}, {262, 176}},
        {"1920x1080 at 200 %", {1920, 990}, {8, 8, 254, 640}, {1004, 774}, {458, 108}},
        // Centring would cover the list: beside it, centred in the room to its right.
        {"scale factor 2 on 1366x768", {683, 330}, {8, 8, 127, 320}, {507, 400}, {159, 0}},
        {"1280x1024 at 200 %", {1280, 940}, {8, 8, 254, 640}, {1004, 774}, {273, 83}},
        // No room beside but room below: under the list.
        {"tall and narrow", {600, 1000}, {8, 8, 127, 320}, {507, 400}, {46, 468}},
        // No room beside or below: in the top right corner, off the list's foot.
        {"1100x700 at 200 %", {1100, 700}, {8, 8, 254, 640}, {1004, 774}, {96, 0}},
        {"640x480 at 200 %", {640, 400}, {0, 0, 254, 640}, {1004, 774}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QPoint place = ViewerPosition(c.workspace, c.list, c.viewer);
        EXPECT_EQ(place, c.expected);
        if (c.list.right() + c.viewer.width() < c.workspace.width()) {
            EXPECT_FALSE(QRect(place, c.viewer).intersects(c.list));
        }
    }
}

TEST(StartUpMeter, BlocksAreWholePixelsAndTheMeterShrinksToFitThemCentred) {
    struct Case {
        int left, width, height, steps;
        MeterLayout expected;
    };
    const Case cases[] = {
        // (4800 - 60) / 14 - 45 = 293.57 -> 293 -> 285.
        {300, 4800, 420, 14, {285, 315, 285 * 14 + 45 * 15 + 15, 300 + (4800 - 4680) / 2}},
        // Already a multiple of 15: kept. (1560 - 60) / 10 - 45 = 105.
        {0, 1560, 300, 10, {105, 195, 105 * 10 + 45 * 11 + 15, (1560 - 1560) / 2}},
    };
    for (const Case& c : cases) {
        const MeterLayout layout = LayOutMeter(c.left, c.width, c.height, c.steps);
        EXPECT_EQ(layout.blockWidth, c.expected.blockWidth);
        EXPECT_EQ(layout.blockHeight, c.expected.blockHeight);
        EXPECT_EQ(layout.meterWidth, c.expected.meterWidth);
        EXPECT_EQ(layout.meterLeft, c.expected.meterLeft);
    }
}

TEST(StartUpMeter, FourteenStepsDrawFourteenBlocksWithGapsOf45) {
    StartUpWindow splash;
    test::RecordingSurface recorder;
    splash.meter->setObserver(&recorder);
    const int captionTop = splash.caption->y();
    EXPECT_FALSE(splash.meter->isVisibleTo(&splash));

    for (int step = 0; step < 14; ++step)
        splash.UpdateStartUpMeter();

    EXPECT_TRUE(splash.meter->isVisibleTo(&splash));
    EXPECT_EQ(splash.caption->y(), captionTop - 120 / 15);
    ASSERT_EQ(recorder.calls.size(), 14);
    const int width = recorder.calls[0].x2 - recorder.calls[0].x1;
    EXPECT_EQ(width % 15, 0);
    EXPECT_EQ(recorder.calls[0].x1, 15);
    for (int i = 1; i < recorder.calls.size(); ++i) {
        EXPECT_EQ(recorder.calls[i].x1, recorder.calls[i - 1].x2 + 45);
        EXPECT_TRUE(recorder.calls[i].filled);
    }
    // The last block ends inside the narrowed meter.
    EXPECT_LE(recorder.calls.last().x2, splash.meter->width() * 15);
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Welcome to Fretboardsmith..."));
}

} // namespace
} // namespace fbs
