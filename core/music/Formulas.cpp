/*
 * Holds the 29 chord formulas as one table of fixed-width rows and builds from them every name and
 * degree text the screens show. Rows() builds the table once, on first use, and FormulaTable is
 * its only reader. For a number outside 1-29 it returns a shared all-empty row, so later steps
 * fall through to empty texts instead of reading past the table. Degree lists are read in
 * 3-character fields; NoteTexts matches each field to its interval code and has MusicTables spell
 * it above the written root.
 */
#include "core/music/Formulas.h"

namespace fbs {

namespace {

// A function-local static: built once, on the first call, and shared by every later call.
const FormulaRows& Rows() {
    static const FormulaRows rows = BuildFormulaTable();
    return rows;
}

// Only blanks are trimmed; an all-blank text gives an empty view.
std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimRight(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
    return TrimLeft(TrimRight(text));
}

} // namespace

FormulaRows BuildFormulaTable() {
    FormulaRows rows = {{{"major", "", "  R  3  5", "AA"},
                         {"major 7", "maj7", "  R  3  5  7", "AE"},
                         {"minor", "m", "  R b3  5", "AG"},
                         {"minor 7", "m7", "  R b3  5 b7", "AM"},
                         {"7", "7", "  R  3  5 b7", "AR"},
                         {"7 suspended 4", "7sus4", "  R  4  5 b7", "BA"},
                         {"suspended 4", "sus4", "  R  4  5", "BM"},
                         {"5", "5", "  R  5", "CA"},
                         {"major 6", "6", "  R  3  5  6", "CB"},
                         {"minor 6", "m6", "  R b3  5  6", "CC"},
                         {"major 6/9", "6/9", "  R  3  5  6  9", "CD"},
                         {"added 9", "add9", "  R  3  5  9", "CE"},
                         {"minor added 9", "m(add9)", "  R b3  5  9", "CF"},
                         {"suspended 2", "sus2", "  R  2  5", "CG"},
                         {"diminished", "dim", "  R b3 b5", "CH"},
                         {"diminished 7", "dim7", "  R b3 b5bb7", "CI"},
                         {"augmented", "aug", "  R  3 #5", "CJ"},
                         {"minor 7 b5", "m7b5", "  R b3 b5 b7", "CK"},
                         {"minor major 7", "m(maj7)", "  R b3  5  7", "CL"},
                         {"7 b5", "7b5", "  R  3 b5 b7", "CM"},
                         {"7 #5", "7#5", "  R  3 #5 b7", "CN"},
                         {"7 b9", "7b9", "  R  3  5 b7 b9", "CO"},
                         {"7 #9", "7#9", "  R  3  5 b7 #9", "CP"},
                         {"9", "9", "  R  3  5 b7  9", "CQ"},
                         {"minor 9", "m9", "  R b3  5 b7  9", "CR"},
                         {"major 9", "maj9", "  R  3  5  7  9", "CS"},
                         {"11", "11", "  R  3  5 b7  9 11", "CT"},
                         {"minor 11", "m11", "  R b3  5 b7  9 11", "CU"},
                         {"13", "13", "  R  3  5 b7  9 11 13", "CV"}}};
    // resize pads each long name with blanks to 13 characters, the width MenuCaption relies on for
    // aligned columns. The longest names, such as "minor major 7", are exactly 13.
    for (Formula& row : rows) {
        row.longName.resize(kLongNameLength, ' ');
    }
    return rows;
}

const Formula& FormulaTable(int formula) {
    // Returned by reference for any bad number, so callers can read its empty fields without a
    // range check of their own.
    static const Formula none;
    if (formula < 1 || formula > kVocabularyFormulaCount) {
        return none;
    }
    return Rows()[formula - 1];
}

namespace {

// Exact, case-sensitive comparison over the first `last` rows. "CT" (formula 27) gives 0 when
// `last` is 7 and 27 when it is 29.
int CodeToNumber(std::string_view code, int last) {
    for (int f = 1; f <= last; ++f) {
        if (FormulaTable(f).code == code) {
            return f;
        }
    }
    return 0;
}

} // namespace

int FormulaCodeToNumber(std::string_view code) {
    return CodeToNumber(code, kFormulaCount);
}

int VocabularyCodeToNumber(std::string_view code) {
    return CodeToNumber(code, kVocabularyFormulaCount);
}

int DegreeCount(int formula) {
    // Every field is 3 characters, so the length divides evenly: "  R b3  5 b7" is 12 characters,
    // which is 4 tones.
    return static_cast<int>(FormulaTable(formula).degrees.size() / kDegreeFieldLength);
}

std::string_view DegreeField(int formula, int i) {
    if (i < 1 || i > DegreeCount(formula)) {
        return {};
    }
    // Field i starts at (i - 1) * 3, so field 2 of minor 7 is " b3".
    return std::string_view(FormulaTable(formula).degrees)
        .substr((i - 1) * kDegreeFieldLength, kDegreeFieldLength);
}

std::string ViewerName(int root, int flag, int formula) {
    return " " + std::string(TrimRight(NoteNames(root, flag))) + " " +
           std::string(TrimRight(FormulaTable(formula).longName)) + " ";
}

std::string ListName(int root, int flag, int formula, int alternative) {
    // Trimming both sides drops the name's pad blank. Root 4, formula 4 and alternative 2 give "C
    // m7 (2)".
    return std::string(Trim(NoteNames(root, flag))) + " " + FormulaTable(formula).shortName + " (" +
           std::to_string(alternative) + ")";
}

std::string MenuCaption(int formula) {
    // The long name stays padded to 13 characters, so the degrees start at the same column in
    // every caption. Each degree loses its leading blanks, so "  R" becomes "R".
    std::string caption = " " + FormulaTable(formula).longName + "   ";
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        caption += std::string(TrimLeft(DegreeField(formula, i))) + " ";
    }
    return caption;
}

std::vector<std::string> DegreeTexts(int formula) {
    std::vector<std::string> texts;
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        texts.push_back(" " + std::string(DegreeField(formula, i)));
    }
    return texts;
}

// The degree lists rise in interval-code order, so one pass down the table rows finds
// every chord tone; the walk, not the code arithmetic, is what picks C## over D.
std::vector<std::string> NoteTexts(int root, int flag, int formula) {
    std::vector<std::string> texts;
    int code = kRootIntervalCode;
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        const std::string_view field = DegreeField(formula, i);
        // Codes only rise, so each tone's search starts past the previous one. Example: A# (root
        // 2, flag 1) major walks R to 11, 3 to 15 and 5 to 18, and spells A#, C##, E#. A label
        // with no row pushes the code past 31, and that tone and every later one spell empty.
        while (code <= kLastIntervalCode && DegreeLabel(code) != field) {
            ++code;
        }
        texts.push_back(" " + std::string(SpellDegree(root, flag, code)));
        ++code;
    }
    return texts;
}

} // namespace fbs
