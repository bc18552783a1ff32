#pragma once

namespace fbs {

// Layout of the splash window's progress meter, in twips of the meter itself: equal blocks
// of whole pixels with 45-twip gaps, the meter narrowed to fit them and kept centred.
struct MeterLayout {
    int blockWidth = 0;
    int blockHeight = 0;
    int meterWidth = 0;
    int meterLeft = 0;
};

MeterLayout LayOutMeter(int meterLeft, int meterWidth, int meterHeight, int steps);

// Left edge of block n (from 1) of a meter laid out as above.
int MeterBlockLeft(const MeterLayout& layout, int n);

} // namespace fbs
