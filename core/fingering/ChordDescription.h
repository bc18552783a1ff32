#pragma once

// The shown chord in words, as a screen reader speaks the viewer's fingerboard:
//   "C major, root position, alternative 1 of 6: string 6 not played; string 5 fret 3,
//    finger 3, root; string 4 fret 2, finger 2, third; string 3 open, fifth; ..."
// Strings are read from string 6 (the lowest) to string 1, as the fingerboard shows them
// right-handed.

#include "core/fingering/ChordState.h"

#include <string>
#include <string_view>

namespace fbs {

// The degree of an interval code in words ("root", "flat third", "thirteenth"); empty for a
// silent string or a code out of range.
std::string_view SpokenDegree(int code);

// The whole description of the shown alternative; empty while no chord is shown.
std::string DescribeShownChord(const ChordState& chord);

} // namespace fbs
