#pragma once

// The drawn fingerboard of the chord viewer and the Name a Chord window: five frets from the
// nut down, six strings across, on rosewood or ebony, with one or two lines per string. Sizes
// are in twips; spots are the places the finger captions stand on the board.

#include "core/fingering/ChordDiagram.h"

#include <QColor>

namespace fbs {

class Surface;

namespace fingerboard {

inline constexpr int Width = 1485;
inline constexpr int Height = 4365;
inline constexpr int StringPitch = 240; // between the strings, and so the columns
inline constexpr int FretPitch = 840;   // between the frets, and so the rows
inline constexpr int SpotSize = 255;

// The top-left corner of the spot of a column (0-5 from the left) and a row (0-4 from the nut).
constexpr int spotLeft(int column) {
    return 15 + StringPitch * column;
}
constexpr int spotTop(int row) {
    return 480 + FretPitch * row;
}

// Where the line of a column's string runs across the board; the two strings of a twelve-string
// course run either side of it.
constexpr int stringLine(int column) {
    return 135 + StringPitch * column;
}
inline constexpr int CourseHalfWidth = 30;

// The captions beside the board, placed from its top-left corner: the mark of each string
// above the nut, and under the last fret a strip with the degree picture of each string.
constexpr int markLeft(int column) {
    return 30 + StringPitch * column;
}
inline constexpr int MarkTop = -270;
inline constexpr int MarkSize = 240;
inline constexpr int StripLeft = -15;
inline constexpr int StripTop = Height + 90;
inline constexpr int StripWidth = 1515;
inline constexpr int StripHeight = 225;
// Within the strip.
constexpr int degreeLeft(int column) {
    return 30 + StringPitch * column;
}
inline constexpr int DegreeTop = 30;
inline constexpr int DegreeWidth = 210;
inline constexpr int DegreeHeight = 135;

} // namespace fingerboard

// Draws the board on a surface the size of fingerboard::Width by Height.
void drawFingerboard(Surface& wood, bool rosewood, bool twelveStrings);

// The colours of a spot: black on white, or white on dark grey on a left-handed board.
struct SpotColors {
    QColor background;
    QColor text;
};
SpotColors spotColors(bool leftHanded);

} // namespace fbs
