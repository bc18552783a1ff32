#pragma once

// The chord formulas and every text that names a chord: the viewer's name, the chord list's
// name, the chord menu's caption and the formula panel's degree and note texts.
//
// Formulas 1-7 are the seven of the fingering library and the chart documents; 8-29 widen the
// vocabulary to the other chords a chord book teaches (5, 6, m6, ..., 13), written by the same
// rules. The two-letter FormulaCode is how data files and chord entries store a formula.
// Nothing here shows messages: an unknown code gives formula 0 and the caller reports it.

#include "core/music/MusicTables.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

// The seven formulas of the library and the stored files: Index.dat, the chord menu's first
// group and the documents are sized by it.
inline constexpr int kFormulaCount = 7;
// Every formula of the vocabulary, the seven first.
inline constexpr int kVocabularyFormulaCount = 29;
inline constexpr std::size_t kLongNameLength = 13;
inline constexpr std::size_t kDegreeFieldLength = 3;

struct Formula {
    std::string longName;  // padded with blanks to 13 characters: "major        "
    std::string shortName; // empty for major: "maj7", "m", "7sus4", ...
    std::string degrees;   // one 3-character degree label per chord tone: "  R b3  5 b7"
    std::string code;      // FormulaCode: two capital letters, "AA" for major
};

using FormulaRows = std::array<Formula, kVocabularyFormulaCount>;

// The table rows in formula order. FormulaTable() shares one copy built on first use.
FormulaRows BuildFormulaTable();
// Row 1-29; an all-empty row for any other number.
const Formula& FormulaTable(int formula);

// The formula 1-7 whose code equals `code` exactly (case-sensitive); 0 when none does. The
// library and the chart records hold only these, so a code of the wider vocabulary found
// there is as unknown as any other.
int FormulaCodeToNumber(std::string_view code);
// The formula 1-29 whose code equals `code` exactly; 0 when none does.
int VocabularyCodeToNumber(std::string_view code);

// Number of chord tones (2 to 7); 0 for an invalid formula.
int DegreeCount(int formula);
// Degree field i (1-based) of the formula, e.g. " b3"; empty outside the list.
std::string_view DegreeField(int formula, int i);

// " G# 7 suspended 4 ": one blank before and after.
std::string ViewerName(int root, int flag, int formula);
// "G# 7sus4 (3)"; "A  (1)" for major, whose short name is empty.
std::string ListName(int root, int flag, int formula, int alternative);
// " major           R 3 5 ": long name untrimmed, three blanks, then each degree and a blank.
std::string MenuCaption(int formula);
// One text per chord tone: a blank and the degree field ("   R", "  b3").
std::vector<std::string> DegreeTexts(int formula);
// One text per chord tone: a blank and the note spelled above the written root (" Bb ").
std::vector<std::string> NoteTexts(int root, int flag, int formula);

} // namespace fbs
