#pragma once

// The whole fingering library: the alternatives of all 84 roots and formulas, and the bytes
// of CHORDS.DAT and Index.dat that hold them. Same library, same bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace fbs::fingerings {

struct ChordFingerings {
    int root = 0;
    int formula = 0;
    std::vector<std::string> shapes; // ChordShape texts, nearest the nut first
};

// Formula 1 roots 1-12, then formula 2, and so on: the order of Index.dat.
using Library = std::vector<ChordFingerings>;

// Searches the fingerings of every root and formula.
Library BuildLibrary();

struct LibraryFiles {
    std::vector<std::uint8_t> chordsDat;
    std::vector<std::uint8_t> indexDat;
    std::vector<std::string> refusals; // why the library cannot be written; empty when it can
};

// The two files, or the reasons the library breaks a rule or does not fit the formats (then
// no bytes). Every root and formula must be present once, in the order of Index.dat.
LibraryFiles EncodeLibrary(const Library& library);

} // namespace fbs::fingerings
