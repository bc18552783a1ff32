#pragma once

// What a chord diagram shows of a fingering: its place on the neck, the mark above each string
// and the fingers in the five-fret grid. How the strings sound (the interval codes) is not part
// of it, so a chart entry, which keeps characters 1-37 of a stored fingering text, holds a
// whole diagram. Strings and rows are indexed as in Fingering.h.

#include "core/music/MusicTables.h"

#include <array>
#include <string_view>

namespace fbs {

inline constexpr int kGridRows = 5;
inline constexpr int kNoFinger = 0;

// Where a stored fingering text (Fingering.h) keeps the diagram after its base fret, counted
// from 0, and the digit of a grid cell that holds no finger.
inline constexpr std::size_t kShapeMarksStart = 1;
inline constexpr std::size_t kShapeGridStart = 7;
inline constexpr int kEmptyGridCell = 5;

// A grid digit that names a finger: 1 (index) to 4 (little finger).
constexpr bool IsFingerDigit(int digit) {
    return digit >= 1 && digit < kEmptyGridCell;
}

// What the diagram shows above a string; the values are the stored digits.
enum class StringMark { Finger1 = 1, Finger2, Finger3, Finger4, Nothing, Muted, Open };

struct ChordDiagram {
    int baseFret = 1; // 0 when an entry's base fret cannot be read: no position is shown
    std::array<StringMark, kStringCount> marks{};
    std::array<std::array<int, kStringCount>, kGridRows> fingers{}; // [row][string], or kNoFinger

    StringMark mark(int string) const { return marks[static_cast<std::size_t>(string)]; }
    // Finger 1-4 in grid row 0-4 on a string, or kNoFinger.
    int fingerAt(int row, int string) const {
        return fingers[static_cast<std::size_t>(row)][static_cast<std::size_t>(string)];
    }

    bool operator==(const ChordDiagram&) const = default;
};

// The diagram of a chart entry's shape fields (base fret, marks and finger grid as a stored
// fingering text begins). A chart document's entries are only checked for digits when it is
// read, so this reading never refuses: a missing or unreadable base fret reads as 0, a mark out
// of range as Nothing, and a grid cell holding no finger 1-4 as kNoFinger.
ChordDiagram EntryShapeDiagram(std::string_view shape);

} // namespace fbs
