#pragma once

// The library as a chord book a guitarist can read through in a minute: for every chord its
// notes and, per alternative, the frets and fingers from string 6 to string 1, the base fret
// and the inversion.

#include "core/fingering/LibraryBuilder.h"

#include <string>

namespace fbs::fingerings {

std::string LibraryListing(const Library& library);

} // namespace fbs::fingerings
