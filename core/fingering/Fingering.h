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
//   38-49  interval codes 10-31, strings 6..1, two decimal digits each (10 = silent)

#include "core/fingering/ChordDiagram.h"
#include "core/music/MusicTables.h"
#include "core/music/Tuning.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fbs {

inline constexpr std::size_t kChordShapeLength = 49;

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

    // What a chord diagram of this fingering shows.
    const ChordDiagram& diagram() const { return diagram_; }
    int baseFret() const { return diagram_.baseFret; }
    StringMark mark(int string) const { return diagram_.mark(string); }
    // Finger 1-4 in grid row 0-4 on a string, or kNoFinger.
    int fingerAt(int row, int string) const { return diagram_.fingerAt(row, string); }
    // Interval code 10-31 of a string; 10 is a silent string.
    int intervalCode(int string) const { return codes_[index(string)]; }

    // MIDI note of each string (index as above) tuned and capoed so, frets counted from the
    // capo; 0 for a muted string. A fretted string sounds at its highest finger, so a barre
    // with a higher finger on the same string sounds the higher fret; an open mark sounds open
    // whatever the grid holds.
    Notes soundingNotes(const TuningAndCapo& strings = {}) const;
    // Place (0-6) within the formula's degree list of the degree the lowest sounding string
    // plays; nothing when every string is muted or no degree matches.
    std::optional<int> inversion(int formula) const;

    std::string text() const;

    bool operator==(const Fingering&) const = default;

private:
    Fingering() = default;
    static std::size_t index(int string) { return static_cast<std::size_t>(string); }

    ChordDiagram diagram_;
    std::array<int, kStringCount> codes_{};
};

} // namespace fbs
