#pragma once

// One fingering of a chord, read and checked once from the 49-character text the library
// stores, and written back to that text by text().
//
// Strings are indexed 0-5 from string 6, the lowest, to string 1 (index i is string 6 - i),
// the order the stored text and the diagrams keep them in. Grid rows are 0-4: row r is fret
// baseFret() + r.
//
// The stored text, by character (first = 1):
//   1      base fret, one hexadecimal digit "1"-"F"
//   2-7    string marks, strings 6..1 (StringMark's values)
//   8-37   finger grid, five rows of six strings 6..1; "1"-"4" a finger, "5" no finger
//   38-49  interval codes 10-30, strings 6..1, two decimal digits each (10 = silent)

#include "core/music/MusicTables.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fbs {

inline constexpr std::size_t kChordShapeLength = 49;
inline constexpr int kGridRows = 5;
inline constexpr int kNoFinger = 0;

// What the diagram shows above a string; the values are the stored digits.
enum class StringMark { Finger1 = 1, Finger2, Finger3, Finger4, Nothing, Muted, Open };

class Fingering {
public:
    using Notes = std::array<int, kStringCount>;

    // The fingering of a stored text, or nothing when the text is not fit to be stored;
    // `problem` then says why (see Problem).
    static std::optional<Fingering> parse(std::string_view text, std::string* problem = nullptr);
    // Why a stored text is not a fingering, or empty when it is: the length, the base fret, a
    // non-digit, a mark, grid cell or interval code out of range, a fretted string with no
    // finger in its column, or a code that disagrees with whether the string sounds.
    static std::string problem(std::string_view text);

    int baseFret() const { return baseFret_; }
    StringMark mark(int string) const { return marks_[index(string)]; }
    // Finger 1-4 in grid row 0-4 on a string, or kNoFinger.
    int fingerAt(int row, int string) const;
    // Interval code 10-30 of a string; 10 is a silent string.
    int intervalCode(int string) const { return codes_[index(string)]; }

    // MIDI note of each string (index as above); 0 for a muted string. A fretted string
    // sounds at its highest finger, so a barre with a higher finger on the same string sounds
    // the higher fret; an open mark sounds open whatever the grid holds.
    Notes soundingNotes() const;
    // Place (0-6) within the formula's degree list of the degree the lowest sounding string
    // plays; nothing when every string is muted or no degree matches.
    std::optional<int> inversion(int formula) const;

    std::string text() const;

    bool operator==(const Fingering&) const = default;

private:
    Fingering() = default;
    static std::size_t index(int string) { return static_cast<std::size_t>(string); }

    int baseFret_ = 1;
    std::array<StringMark, kStringCount> marks_{};
    std::array<std::array<int, kStringCount>, kGridRows> grid_{}; // [row][string], a finger or 0
    std::array<int, kStringCount> codes_{};
};

} // namespace fbs
