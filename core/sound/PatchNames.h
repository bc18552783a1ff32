#pragma once

// The names of the 128 General MIDI programs as the program shows them. They follow the
// General MIDI order; several are the program's own wording ("Rhodes Piano", "Contra-bass").

#include <string>
#include <string_view>

namespace fbs {

inline constexpr int kPatchCount = 128;

// The name of program 0-127; empty for any other number.
std::string_view PatchName(int program);

// A patch list's line for program 0-127: programs are shown counted from 1, so program 0
// reads "1 Acoustic Grand Piano" and its list position is the program number.
std::string PatchListEntry(int program);

} // namespace fbs
