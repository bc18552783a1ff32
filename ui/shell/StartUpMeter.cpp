/*
 * Divides the splash meter into equal whole-pixel blocks with fixed gaps, narrows the meter to fit
 * them and recentres it.
 */
#include "ui/shell/StartUpMeter.h"

#include "render/Twips.h"

namespace fbs {

namespace {
constexpr int BlockGap = 45;
constexpr int MeterMargin = 15;
} // namespace

MeterLayout LayOutMeter(int meterLeft, int meterWidth, int meterHeight, int steps) {
    MeterLayout layout;
    // Fewer than one step counts as one, so the division below is never by zero.
    if (steps < 1)
        steps = 1;
    layout.blockHeight = meterHeight - 105;
    const int available = meterWidth - 60;
    // For a 4800-twip meter and 14 steps: 4740 / 14 − 45 gives 293, which is then rounded down to
    // whole pixels.
    layout.blockWidth = static_cast<int>(static_cast<double>(available) / steps - BlockGap);
    layout.blockWidth -= layout.blockWidth % TwipsPerPixel;
    layout.meterWidth = layout.blockWidth * steps + BlockGap * (steps + 1) + MeterMargin;
    layout.meterLeft = meterLeft + (meterWidth - layout.meterWidth) / 2;
    return layout;
}

int MeterBlockLeft(const MeterLayout& layout, int n) {
    return MeterMargin + (n - 1) * (layout.blockWidth + BlockGap);
}

} // namespace fbs
