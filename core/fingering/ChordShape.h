#pragma once

// One fingering as the 49-character ChordShape text that the library, the viewer and
// playback share, read by character position (first character = 1):
//   1      base fret, one hexadecimal digit "1"-"F"
//   2-7    string marks for strings 6..1: 1-4 finger, 5 nothing, 6 not played, 7 open
//   8-37   finger grid, five rows of six (strings 6..1); row r is fret base + r - 1;
//          "1"-"4" a finger, "5" no finger
//   38-49  interval codes 10-30 for strings 6..1, two decimal digits each (10 = silent)
// The readers never look past the end of a shorter text: a missing character reads as a
// blank, which is no finger, no mark and code 0.

#include "core/music/MusicTables.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fbs {

inline constexpr std::size_t kChordShapeLength = 49;
inline constexpr int kGridRows = 5;
inline constexpr int kMarkNothing = 5;
inline constexpr int kMarkMuted = 6;
inline constexpr int kMarkOpen = 7;

// "0"-"9" -> 0-9, "A"-"F" -> 10-15, anything else (lower case included) -> 0.
int HexDigitValue(char c);
// 0-15 -> "0"-"9", "A"-"F"; "0" for anything else.
char HexDigit(int value);

int ShapeBaseFret(std::string_view shape);
// Mark code 1-7 of a string (1-6); 0 when the character is not a digit.
int ShapeStringMark(std::string_view shape, int string);
// Finger 1-4 in grid row 1-5 on a string (1-6); 0 when the cell holds no finger.
int ShapeFinger(std::string_view shape, int row, int string);
// Interval code of a string (1-6); non-digits count as 0.
int ShapeIntervalCode(std::string_view shape, int string);

// Why a shape is not fit to be stored, or empty when it is: the length, the base fret, a
// non-digit, a mark, grid cell or interval code out of range, a fretted string with no
// finger in its column, or a code that disagrees with whether the string sounds.
std::string ShapeProblem(std::string_view shape);

// MIDI note of each string, strings 6 down to 1 (index 0 is string 6); 0 for a string that
// is not played. A fretted string sounds at its highest finger, so a barre with a higher
// finger on the same string sounds the higher fret; an open mark sounds open whatever the
// grid holds. A fretted string with no finger in its column (damaged data) is left silent.
std::array<int, kStringCount> SoundingNotes(std::string_view shape);

// Place (0-6) within the formula's degree list of the degree the lowest sounding string
// plays; nothing when every string is muted or no degree matches.
std::optional<int> ShapeInversion(std::string_view shape, int formula);

} // namespace fbs
