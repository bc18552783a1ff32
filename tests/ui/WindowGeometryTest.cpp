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
