#pragma once

// A shape as players type it: the fret of each string from string 6 to string 1, "x" for a
// string not played and 0 for an open one, separated by commas ("x,3,2,0,1,0",
// "8,10,10,9,8,8"), or run together when every fret is one digit ("x32010"). Frets count from
// the capo, as the fingering listing writes them.

#include "core/fingering/ChordState.h"
#include "core/fingering/Fretboard.h"

#include <optional>
#include <string>
#include <string_view>

namespace fbs::fingerings {

// The highest fret a typed shape may name.
inline constexpr int kHighestTypedFret = 24;

// The frets of a typed shape, or nothing when the text is none; `problem` then says why.
std::optional<Frets> ReadFrets(std::string_view text, std::string* problem = nullptr);

// MIDI note of each string (string 6 first) on strings tuned and capoed so; 0 when not played.
std::array<int, kColumns> NotesOfFrets(const Frets& frets, const TuningAndCapo& strings);

// The alternative (1-based) of the loaded chord whose frets these are; 0 when none is.
int AlternativeOfFrets(const ChordState& chord, const Frets& frets);

} // namespace fbs::fingerings
