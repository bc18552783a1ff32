#pragma once

// A chord diagram as the viewer and the printed pages set it out: six string columns from left
// to right, the mark above each, and the finger digits in five fret rows. Right-handed, string 6
// (the lowest) is the leftmost column, as a player sees the neck of a guitar held up in front of
// him; left-handed the diagram is mirrored and string 1 is leftmost.

#include "core/fingering/ChordDiagram.h"

#include <QString>
#include <array>

namespace fbs {

struct DiagramLayout {
    // The position numeral as the tables write it (padded for the printed pages); empty when
    // the base fret cannot be read.
    QString numeral;
    std::array<int, kStringCount> strings{}; // the string index each column shows
    std::array<QString, kStringCount> marks; // "1"-"4", "x", "o", or a blank
    std::array<std::array<int, kStringCount>, kGridRows> fingers{}; // [row][column], or kNoFinger
};

// The string index (0 = string 6) shown in a column (0 = leftmost).
int stringInColumn(int column, bool leftHanded);

DiagramLayout layOutDiagram(const ChordDiagram& diagram, bool leftHanded);

} // namespace fbs
