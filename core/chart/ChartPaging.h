#pragma once

// How a chord-chart document falls into printed pages. Plain C++, so that the chord list can
// count the pages it will print without the drawing code.

namespace fbs {

inline constexpr int kChordsPerChartPage = 25;

// Pages needed for a number of chords: a page for every 25 begun, none for an empty chart.
constexpr int ChartPageCount(int chords) {
    return chords <= 0 ? 0 : (chords + kChordsPerChartPage - 1) / kChordsPerChartPage;
}

} // namespace fbs
