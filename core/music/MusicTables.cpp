/*
 * Lays out the fixed-width music tables once, from note lists, and serves them through
 * range-checked accessors that take 1-based indexes. Every interval row shares one column layout,
 * the 17 names of the root row. RootColumn finds a written root's column once, and any degree is
 * then spelled by cutting that column's 3-character cell from the degree's row. Roots are
 * 2-character names padded with a blank, which is what lets the column search tell "B " from "Bb".
 * Out-of-range indexes give empty texts or 0 instead of touching the arrays.
 */
#include "core/music/MusicTables.h"

#include <sstream>

namespace fbs {

namespace {

// Interval rows as note lists in the column order A A# Bb B C C# Db D D# Eb E F F# Gb G G#
// Ab, from code 11 upward; code 10 is a blank row. The raised ninth (code 31) is the ninth
// row sharpened: C7#9 is written with D#, not Eb.
constexpr std::array<std::string_view, kIntervalCodeCount> kDegreeLabels = {
    "   ", "  R", " b2", "  2", " b3", "  3", "  4", " b5", "  5", " #5", "  6",
    "bb7", " b7", "  7", " b9", "  9", "b10", " 11", "b12", "#12", " 13", " #9"};

// Entry 0 is empty, so the blank row of code 10 is only blanks. Each later row holds 17 names, one
// for each written root of the root row and in the same order, so a column names the same root's
// degree in every row.
constexpr std::array<std::string_view, kIntervalCodeCount> kIntervalNotes = {
    "",
    "A A# Bb B C C# Db D D# Eb E F F# Gb G G# Ab",
    "Bb B Cb C Db D Ebb Eb E Fb F Gb G Abb Ab A Bbb",
    "B B# C C# D D# Eb E E# F F# G G# Ab A A# Bb",
    "C C# Db D Eb E Fb F F# Gb G Ab A Bbb Bb B Cb",
    "C# C## D D# E E# F F# F## G G# A A# Bb B B# C",
    "D D# Eb E F F# Gb G G# Ab A Bb B Cb C C# Db",
    "Eb E Fb F Gb G Abb Ab A Bbb Bb Cb C Dbb Db D Ebb",
    "E E# F F# G G# Ab A A# Bb B C C# Db D D# Eb",
    "E# E## F# F## G# G## A A# A## B B# C# C## D D# D## E",
    "F# F## G G# A A# Bb B B# C C# D D# Eb E E# F",
    "Gb G Abb Ab Bbb Bb Cbb Cb C Dbb Db Ebb Eb Fbb Fb F Gbb",
    "G G# Ab A Bb B Cb C C# Db D Eb E Fb F F# Gb",
    "G# G## A A# B B# C C# C## D D# E E# F F# F## G",
    "Bb B Cb C Db D Ebb Eb E Fb F Gb G Abb Ab A Bbb",
    "B B# C C# D D# Eb E E# F F# G G# Ab A A# Bb",
    "C C# Db D Eb E Fb F F# Gb G Ab A Bbb Bb B Cb",
    "D D# Eb E F F# Gb G G# Ab A Bb B Cb C C# Db",
    "Eb E Fb F Gb G Abb Ab A Bbb Bb Cb C Dbb Db D Ebb",
    "E# E## F# F## G# G## A A# A## B B# C# C## D D# D## E",
    "F# F## G G# A A# Bb B B# C C# D D# Eb E E# F",
    "B# B## C# C## D# D## E E# E## F# F## G# G## A A# A## B",
};

// Indexed by root - 1. The two lists differ only at roots 2, 5, 7, 10 and 12, the roots with two
// names.
constexpr std::array<std::string_view, kRootCount> kFlatNames = {"A",  "Bb", "B", "C",  "Db", "D",
                                                                 "Eb", "E",  "F", "Gb", "G",  "Ab"};
constexpr std::array<std::string_view, kRootCount> kSharpNames = {
    "A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"};

// Scales by root - 1, for flag 0 here and flag 1 below. The two lists agree for every root with
// one name.
constexpr std::array<std::string_view, kRootCount> kFlatScales = {
    "A B C# D E F# G#",   "Bb C D Eb F G A",     "B C# D# E F# G# A#", "C D E F G A B",
    "Db Eb F Gb Ab Bb C", "D E F# G A B C#",     "Eb F G Ab Bb C D",   "E F# G# A B C# D#",
    "F G A Bb C D E",     "Gb Ab Bb Cb Db Eb F", "G A B C D E F#",     "Ab Bb C Db Eb F G"};
constexpr std::array<std::string_view, kRootCount> kSharpScales = {
    "A B C# D E F# G#",       "A# B# C## D# E# F## G##", "B C# D# E F# G# A#",
    "C D E F G A B",          "C# D# E# F# G# A# B#",    "D E F# G A B C#",
    "D# E# F## G# A# B# C##", "E F# G# A B C# D#",       "F G A Bb C D E",
    "F# G# A# B C# D# E#",    "G A B C D E F#",          "G# A# B# C# D# E# F##"};

// Entry 0 is empty, so base fret 1 shows four blanks; frets 2-15 show their numeral right-aligned.
constexpr std::array<std::string_view, 15> kRomanNumerals = {
    "", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII", "XIV", "XV"};

// resize pads with blanks, and it would also cut a longer text down to `width`.
std::string PadRight(std::string_view text, std::size_t width) {
    std::string padded(text);
    padded.resize(width, ' ');
    return padded;
}

std::string PadLeft(std::string_view text, std::size_t width) {
    return std::string(width - text.size(), ' ') + std::string(text);
}

// Each blank-separated note takes a 3-character cell.
std::string LayOutCells(std::string_view notes) {
    // Reading with >> skips every run of blanks. Each note fills a 3-character cell, so a 17-note
    // row gives 51 characters, and with its 3-character label the 54 of kIntervalRowLength.
    std::istringstream words{std::string(notes)};
    std::string cells;
    for (std::string note; words >> note;) {
        cells += PadRight(note, 3);
    }
    return cells;
}

// Built on the first accessor call and shared after it.
const MusicTables& Tables() {
    static const MusicTables tables = BuildMusicTables();
    return tables;
}

// Inclusive at both ends.
bool InRange(int value, int first, int last) {
    return value >= first && value <= last;
}

} // namespace

MusicTables BuildMusicTables() {
    MusicTables t;
    for (int r = 0; r < kRootCount; ++r) {
        // Names are padded to two characters, so root 1 is "A " under both flags.
        t.noteNames[r] = {PadRight(kFlatNames[r], 2), PadRight(kSharpNames[r], 2)};
        t.majorScales[0][r] = LayOutCells(kFlatScales[r]);
        t.majorScales[1][r] = LayOutCells(kSharpScales[r]);
    }
    for (int c = 0; c < kIntervalCodeCount; ++c) {
        // The padding matters only for code 10, whose empty list would leave a 3-character row;
        // every other row is already 54 characters long.
        t.intervalRows[c] = PadRight(std::string(kDegreeLabels[c]) + LayOutCells(kIntervalNotes[c]),
                                     kIntervalRowLength);
    }
    t.inversionNames = {"Root Position", "1st Inversion", "2nd Inversion", "3rd Inversion",
                        "4th Inversion", "5th Inversion", "6th Inversion"};
    for (std::size_t f = 0; f < kRomanNumerals.size(); ++f) {
        t.positionNumerals[f] = PadLeft(kRomanNumerals[f], 4);
    }
    t.stringMarks = {"1", "2", "3", "4", " ", "x", "o"};
    t.openStringNames = {"E", "B", "G", "D", "A", "E"};
    // MIDI numbers of standard tuning, with string 1 (high E, 64) first.
    t.openStringNotes = {64, 59, 55, 50, 45, 40};
    return t;
}

std::string_view NoteNames(int root, int flag) {
    if (!InRange(root, 1, kRootCount) || !InRange(flag, 0, 1)) {
        return {};
    }
    return Tables().noteNames[root - 1][flag];
}

std::string_view IntervalTable(int code) {
    if (!InRange(code, kFirstIntervalCode, kLastIntervalCode)) {
        return {};
    }
    // The row index is code - 10, code 10 being the blank row.
    return Tables().intervalRows[code - kFirstIntervalCode];
}

std::string_view DegreeLabel(int code) {
    // substr of an empty row is empty, so a code out of range has an empty label and matches no
    // degree field.
    return IntervalTable(code).substr(0, 3);
}

std::string_view MajorScaleTable(int flag, int root) {
    if (!InRange(root, 1, kRootCount) || !InRange(flag, 0, 1)) {
        return {};
    }
    return Tables().majorScales[flag][root - 1];
}

std::string_view InversionNames(int inversion) {
    if (!InRange(inversion, 0, 6)) {
        return {};
    }
    return Tables().inversionNames[inversion];
}

std::string_view PositionNumerals(int baseFret) {
    if (!InRange(baseFret, 1, 15)) {
        return {};
    }
    return Tables().positionNumerals[baseFret - 1];
}

std::string_view StringMarks(int markCode) {
    if (!InRange(markCode, 1, 7)) {
        return {};
    }
    return Tables().stringMarks[markCode - 1];
}

std::string_view OpenStringNames(int string) {
    if (!InRange(string, 1, kStringCount)) {
        return {};
    }
    return Tables().openStringNames[string - 1];
}

int OpenStringNote(int string) {
    if (!InRange(string, 1, kStringCount)) {
        return 0;
    }
    return Tables().openStringNotes[string - 1];
}

bool HasTwoNames(int root) {
    // Compares the padded names. Out-of-range roots give two empty names, and so false.
    return NoteNames(root, 0) != NoteNames(root, 1);
}

int RootColumn(int root, int flag) {
    const std::string_view name = NoteNames(root, flag);
    if (name.empty()) {
        return 0;
    }
    // The pad blank makes the search exact: "B " skips the "Bb" cell and lands on B's. The +1
    // turns the 0-based find into a 1-based position: "A " is found at 3 and gives 4, and "C "
    // gives 16.
    const std::size_t found = IntervalTable(kRootIntervalCode).find(name);
    return found == std::string_view::npos ? 0 : static_cast<int>(found) + 1;
}

std::string_view SpellDegree(int root, int flag, int code) {
    const int p = RootColumn(root, flag);
    const std::string_view row = IntervalTable(code);
    if (p == 0 || row.empty()) {
        return {};
    }
    // p - 1 converts back to the 0-based start of the cell. Example: C (root 4, flag 0) has column
    // 16, and code 14 (b3) gives "Eb ".
    return row.substr(p - 1, 3);
}

} // namespace fbs
