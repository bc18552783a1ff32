#pragma once

// Fingerings written the way a player reads a chord box, shared by the engine tests.

#include "core/fingering/Fingering.h"

#include <array>
#include <ostream>
#include <string>

namespace fbs::test {

// Base fret, marks for strings 6..1, five grid rows (strings 6..1), interval codes 6..1.
inline std::string Shape(char baseFret, const std::string& marks,
                         const std::array<std::string, 5>& grid, const std::string& codes) {
    std::string shape = baseFret + marks;
    for (const std::string& row : grid) {
        shape += row;
    }
    return shape + codes;
}

// The fingering of a well-formed text, as the library would load it.
inline Fingering Typed(const std::string& text) {
    return Fingering::parse(text).value();
}

// C major, x32010.
inline const std::string kOpenC =
    Shape('1', "632717", {"555515", "552555", "535555", "555555", "555555"}, "101115181115");
// A major, x02220: string 6 muted, string 5 open root.
inline const std::string kOpenA =
    Shape('1', "671237", {"555555", "551235", "555555", "555555", "555555"}, "101118111518");
// F major as an E-shape barre at the nut: finger 1 across row 1, fingers 3 and 4 in row 3.
inline const std::string kBarreF =
    Shape('1', "134211", {"111111", "555255", "534555", "555555", "555555"}, "111811151811");
// The same barre moved up to fret 5: A major.
inline const std::string kBarreAt5 =
    Shape('5', "134211", {"111111", "555255", "534555", "555555", "555555"}, "111811151811");

} // namespace fbs::test

namespace fbs {
// Failing checks print a fingering as its stored text.
inline void PrintTo(const Fingering& fingering, std::ostream* out) {
    *out << fingering.text();
}
} // namespace fbs
