/*
 * Paints the chord viewer's fingerboard in twips: a wood panel, white edge lines, each fret as a
 * white line shaded below, and each string as one dark-grey line, or two for a twelve-string
 * course. spotColors picks the caption colours by handedness.
 */
#include "render/Fingerboard.h"

#include "render/Surface.h"

namespace fbs {

namespace {

const QColor Rosewood(64, 0, 0);
const QColor LightGrey(192, 192, 192);
const QColor DarkGrey(128, 128, 128);

} // namespace

void drawFingerboard(Surface& wood, bool rosewood, bool twelveStrings) {
    using namespace fingerboard;
    wood.clear();
    wood.setPenWidth(1);
    // The wood spans x 45 to 1425 and starts 15 twips above the board's top.
    wood.drawBox(45, -15, 1425, Height, rosewood ? Rosewood : QColor(Qt::black), true);
    for (int x : {0, 15, 30, 1440, 1455, 1470})
        wood.drawLine(x, 0, x, Height, Qt::white);
    // Frets fall at 840, 1680 and so on up to kGridRows times 840. Below each white fret line come
    // light grey, dark grey and black lines at 15-twip steps.
    for (int y = FretPitch; y <= kGridRows * FretPitch; y += FretPitch) {
        wood.drawLine(0, y, 1490, y, Qt::white);
        wood.drawLine(0, y + 15, Width, y + 15, LightGrey);
        wood.drawLine(0, y + 30, Width, y + 30, DarkGrey);
        wood.drawLine(0, y + 45, Width, y + 45, Qt::black);
    }
    for (int k = 0; k < kStringCount; ++k) {
        const int x = stringLine(k);
        // A twelve-string course is drawn as two lines, 30 twips either side of the string's line.
        if (twelveStrings) {
            wood.drawLine(x - CourseHalfWidth, 0, x - CourseHalfWidth, Height, DarkGrey);
            wood.drawLine(x + CourseHalfWidth, 0, x + CourseHalfWidth, Height, DarkGrey);
        } else {
            wood.drawLine(x, 0, x, Height, DarkGrey);
        }
    }
}

SpotColors spotColors(bool leftHanded) {
    if (leftHanded)
        return {DarkGrey, Qt::white};
    return {Qt::white, Qt::black};
}

} // namespace fbs
