#pragma once

// Chord symbols as guitarists write them over lyrics and in chord books: the root, then the
// chord type ("C", "F#m7", "Bbmaj7", "C#m7b5", "Ebdim7", "G7#9", "E13"), with the usual
// other spellings of a type ("CM7", "Cmin", "C-7", "Cø", "C°7", "C+").

#include <optional>
#include <string>
#include <string_view>

namespace fbs {

struct ChordSymbol {
    int root = 0;           // 1-12, counted from A
    int accidentalFlag = 0; // 1 when the root is written sharp, 0 otherwise
    int formula = 0;        // 1-29

    bool operator==(const ChordSymbol&) const = default;
};

// The chord a symbol names, its root spelled as written ("A#" keeps flag 1, "Bb" flag 0).
// Blanks are ignored. Nothing for an unknown root or chord type; `problem` then says why.
std::optional<ChordSymbol> ReadChordSymbol(std::string_view text, std::string* problem = nullptr);

// The plain symbol of a chord: the written root and the formula's short name ("C", "Am",
// "F#m7", "Bbmaj7", "G7sus4"); empty for a root or formula out of range.
std::string WriteChordSymbol(const ChordSymbol& chord);

// The accidental flag songs write a chord's root with, where the root has two names: sharp for
// F# and for C# and G# under a minor third (F#m, C#m, G#m, C#dim), flat otherwise (Bb, Eb, Ab,
// Db, Ebm, Bbm). 0 for a root with one name.
int GuitaristAccidentalFlag(int root, int formula);

} // namespace fbs
