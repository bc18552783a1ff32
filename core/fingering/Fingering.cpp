/*
 * Checks, reads and writes back the 49-character stored text of one chord fingering. problem()
 * first checks the whole text (length, base fret, all digits) and only then runs StringProblem on
 * each string, whose fixed-offset reads assume those checks passed. parse() runs problem() before
 * EntryShapeDiagram and reads the interval codes itself, so a Fingering only ever holds checked
 * values. soundingNotes(), inversion() and text() all work from that parsed diagram and codes, and
 * text() writes the same layout back.
 */
#include "core/fingering/Fingering.h"

#include "core/fingering/HexDigits.h"
#include "core/music/Formulas.h"

#include <algorithm>

namespace fbs {

namespace {

// Zero-based index of the first interval code: characters 38-49, counting from 1, hold the codes.
constexpr std::size_t kCodesStart = 37;

// The number players call a string (6 = the lowest), for the messages.
int StringNumber(int string) {
    return kStringCount - string;
}

int Digit(char c) {
    // No range check here; callers rely on problem() having found every character from the second
    // on to be a decimal digit.
    return c - '0';
}

int MarkDigit(std::string_view text, int string) {
    return Digit(text[kShapeMarksStart + static_cast<std::size_t>(string)]);
}

int GridDigit(std::string_view text, int row, int string) {
    // The grid is stored row by row, six strings per row, so row 2 of string index 1 sits 6 * 2 +
    // 1 = 13 characters past the grid start.
    return Digit(text[kShapeGridStart + static_cast<std::size_t>(kStringCount * row + string)]);
}

int CodeNumber(std::string_view text, int string) {
    const std::size_t at = kCodesStart + 2 * static_cast<std::size_t>(string);
    // Two decimal digits per string, tens first: "2" then "3" reads as 23.
    return 10 * Digit(text[at]) + Digit(text[at + 1]);
}

std::string Describe(std::string_view what, int string) {
    return std::string(what) + " of string " + std::to_string(StringNumber(string));
}

bool HasFingerInColumn(std::string_view text, int string) {
    for (int row = 0; row < kGridRows; ++row) {
        if (IsFingerDigit(GridDigit(text, row, string))) {
            return true;
        }
    }
    return false;
}

// The first broken rule of one string of an all-digit text of the right length.
std::string StringProblem(std::string_view text, int string) {
    const int mark = MarkDigit(text, string);
    if (mark < 1 || mark > static_cast<int>(StringMark::Open)) {
        return Describe("string mark", string) + " is not 1-7";
    }
    for (int row = 0; row < kGridRows; ++row) {
        const int cell = GridDigit(text, row, string);
        if (cell < 1 || cell > kEmptyGridCell) {
            return Describe("grid row " + std::to_string(row + 1), string) + " is not 1-5";
        }
    }
    const int code = CodeNumber(text, string);
    if (code < kFirstIntervalCode || code > kLastIntervalCode) {
        return Describe("interval code", string) + " is not " + std::to_string(kFirstIntervalCode) +
               "-" + std::to_string(kLastIntervalCode);
    }
    const bool muted = mark == static_cast<int>(StringMark::Muted);
    // Marks up to Nothing are fretted marks, so each needs a finger somewhere in its column of the
    // grid.
    if (mark <= static_cast<int>(StringMark::Nothing) && !HasFingerInColumn(text, string)) {
        return Describe("fretted mark", string) + " has no finger in its column";
    }
    // A string is muted exactly when its code is the silent code, so either mismatch is rejected.
    if (muted != (code == kFirstIntervalCode)) {
        return Describe("interval code", string) + " disagrees with whether it sounds";
    }
    return {};
}

char DecimalDigit(int value) {
    return static_cast<char>('0' + value);
}

} // namespace

std::string Fingering::problem(std::string_view text) {
    // Length is checked first so that every fixed offset read below stays inside the text.
    if (text.size() != kChordShapeLength) {
        return "shape has " + std::to_string(text.size()) + " characters, not 49";
    }
    if (HexDigitValue(text[0]) < 1) {
        return "base fret is not a hexadecimal digit 1-F";
    }
    // The first character is skipped here because the base fret is hexadecimal and was checked
    // above.
    if (!std::all_of(text.begin() + 1, text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return "characters 2-49 are not all decimal digits";
    }
    for (int string = 0; string < kStringCount; ++string) {
        // Strings are checked from index 0 (string 6) upward, and the first problem found is the
        // one reported.
        if (std::string problem = StringProblem(text, string); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::optional<Fingering> Fingering::parse(std::string_view text, std::string* problem) {
    std::string why = Fingering::problem(text);
    if (!why.empty()) {
        if (problem != nullptr) {
            *problem = std::move(why);
        }
        return std::nullopt;
    }
    Fingering fingering;
    // A checked text reads the same leniently as strictly.
    fingering.diagram_ = EntryShapeDiagram(text);
    for (int string = 0; string < kStringCount; ++string) {
        fingering.codes_[index(string)] = CodeNumber(text, string);
    }
    return fingering;
}

Fingering::Notes Fingering::soundingNotes(const TuningAndCapo& strings) const {
    Notes notes{};
    for (int string = 0; string < kStringCount; ++string) {
        int& note = notes[index(string)];
        const int open = strings.openNote(string);
        if (mark(string) == StringMark::Open) {
            note = open;
        } else if (mark(string) != StringMark::Muted) {
            // Rows are scanned from the highest fret down and the loop stops once a finger sets
            // the note, so the highest finger wins: with base fret 3 and fingers in rows 0 and 2,
            // the note is open + 5.
            for (int row = kGridRows - 1; row >= 0 && note == 0; --row) {
                if (fingerAt(row, string) != kNoFinger) {
                    note = open + baseFret() + row;
                }
            }
        }
    }
    return notes;
}

std::optional<int> Fingering::inversion(int formula) const {
    int bass = 0;
    // The bass is the first string that is not muted, counting up from string 6.
    while (bass < kStringCount && mark(bass) == StringMark::Muted) {
        ++bass;
    }
    if (bass == kStringCount) {
        return std::nullopt; // every string muted
    }
    const std::string_view label = DegreeLabel(intervalCode(bass));
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        if (DegreeField(formula, i) == label) {
            // Degrees are numbered from 1 in the formula, so a bass playing the first listed
            // degree returns 0.
            return i - 1;
        }
    }
    return std::nullopt;
}

std::string Fingering::text() const {
    std::string text(1, HexDigit(diagram_.baseFret));
    for (StringMark mark : diagram_.marks) {
        text += DecimalDigit(static_cast<int>(mark));
    }
    for (const auto& row : diagram_.fingers) {
        for (int finger : row) {
            // kNoFinger is written back as kEmptyGridCell, the reverse of how parse reads an empty
            // cell.
            text += DecimalDigit(finger == kNoFinger ? kEmptyGridCell : finger);
        }
    }
    for (int code : codes_) {
        // A code in the checked range 10-31 always prints as exactly two digits, so the text stays
        // 49 characters long.
        text += std::to_string(code);
    }
    return text;
}

} // namespace fbs
