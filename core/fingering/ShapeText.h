#pragma once

// Writing a voicing as the library's 49-character ChordShape text, and reading the frets
// back out of one.

#include "core/fingering/Fingering.h"
#include "core/fingering/FingeringSearch.h"

#include <string>
#include <string_view>

namespace fbs::fingerings {

// The ChordShape of a voicing; empty when its base fret does not fit one hexadecimal digit.
std::string ToChordShape(const Voicing& voicing);

// Frets of a fingering, from its marks and sounding pitches.
Frets FretsOfShape(const Fingering& shape);

} // namespace fbs::fingerings
