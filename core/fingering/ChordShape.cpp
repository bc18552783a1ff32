#include "core/fingering/ChordShape.h"

#include "core/music/Formulas.h"

#include <algorithm>

namespace fbs {

namespace {

constexpr int kMarksStart = 2;
constexpr int kGridStart = 8;
constexpr int kCodesStart = 38;
constexpr int kEmptyCell = 5; // a grid cell with no finger

// Character at a 1-based position, a blank past the end.
char At(std::string_view shape, int position) {
    return position >= 1 && position <= static_cast<int>(shape.size()) ? shape[position - 1] : ' ';
}

int DigitValue(char c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool ValidString(int string) {
    return string >= 1 && string <= kStringCount;
}

// Columns and code pairs run from string 6 to string 1.
int StringOffset(int string) {
    return kStringCount - string;
}

// Digit value of a grid cell; rows and strings are checked by the callers.
int GridCell(std::string_view shape, int row, int string) {
    return DigitValue(At(shape, kGridStart + 6 * (row - 1) + StringOffset(string)));
}

std::string Describe(std::string_view what, int string) {
    return std::string(what) + " of string " + std::to_string(string);
}

bool HasFingerInColumn(std::string_view shape, int string) {
    for (int row = 1; row <= kGridRows; ++row) {
        if (ShapeFinger(shape, row, string) != 0) {
            return true;
        }
    }
    return false;
}

std::string StringProblem(std::string_view shape, int string) {
    const int mark = ShapeStringMark(shape, string);
    if (mark < 1 || mark > kMarkOpen) {
        return Describe("string mark", string) + " is not 1-7";
    }
    for (int row = 1; row <= kGridRows; ++row) {
        const int cell = GridCell(shape, row, string);
        if (cell < 1 || cell > kEmptyCell) {
            return Describe("grid row " + std::to_string(row), string) + " is not 1-5";
        }
    }
    const int code = ShapeIntervalCode(shape, string);
    if (code < kFirstIntervalCode || code > kLastIntervalCode) {
        return Describe("interval code", string) + " is not 10-30";
    }
    if (mark <= kMarkNothing && !HasFingerInColumn(shape, string)) {
        return Describe("fretted mark", string) + " has no finger in its column";
    }
    if ((mark == kMarkMuted) != (code == kFirstIntervalCode)) {
        return Describe("interval code", string) + " disagrees with whether it sounds";
    }
    return {};
}

} // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

char HexDigit(int value) {
    if (value < 0 || value > 15) {
        return '0';
    }
    return "0123456789ABCDEF"[value];
}

int ShapeBaseFret(std::string_view shape) {
    return HexDigitValue(At(shape, 1));
}

int ShapeStringMark(std::string_view shape, int string) {
    if (!ValidString(string)) {
        return 0;
    }
    return DigitValue(At(shape, kMarksStart + StringOffset(string)));
}

int ShapeFinger(std::string_view shape, int row, int string) {
    if (!ValidString(string) || row < 1 || row > kGridRows) {
        return 0;
    }
    const int cell = GridCell(shape, row, string);
    return cell >= 1 && cell < kEmptyCell ? cell : 0;
}

int ShapeIntervalCode(std::string_view shape, int string) {
    if (!ValidString(string)) {
        return 0;
    }
    const int position = kCodesStart + 2 * StringOffset(string);
    return 10 * DigitValue(At(shape, position)) + DigitValue(At(shape, position + 1));
}

std::string ShapeProblem(std::string_view shape) {
    if (shape.size() != kChordShapeLength) {
        return "shape has " + std::to_string(shape.size()) + " characters, not 49";
    }
    if (ShapeBaseFret(shape) < 1) {
        return "base fret is not a hexadecimal digit 1-F";
    }
    if (!std::all_of(shape.begin() + 1, shape.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return "characters 2-49 are not all decimal digits";
    }
    for (int string = kStringCount; string >= 1; --string) {
        if (std::string problem = StringProblem(shape, string); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::array<int, kStringCount> SoundingNotes(std::string_view shape) {
    std::array<int, kStringCount> notes{};
    for (int string = kStringCount; string >= 1; --string) {
        int& note = notes[StringOffset(string)];
        const int mark = ShapeStringMark(shape, string);
        if (mark == kMarkOpen) {
            note = OpenStringNote(string);
        } else if (mark != kMarkMuted) {
            for (int row = kGridRows; row >= 1 && note == 0; --row) {
                if (ShapeFinger(shape, row, string) != 0) {
                    note = OpenStringNote(string) + row + ShapeBaseFret(shape) - 1;
                }
            }
        }
    }
    return notes;
}

std::optional<int> ShapeInversion(std::string_view shape, int formula) {
    int bass = kStringCount;
    while (bass >= 1 && ShapeStringMark(shape, bass) == kMarkMuted) {
        --bass;
    }
    if (bass < 1) {
        return std::nullopt; // every string muted
    }
    const std::string_view label = DegreeLabel(ShapeIntervalCode(shape, bass));
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        if (DegreeField(formula, i) == label) {
            return i - 1;
        }
    }
    return std::nullopt;
}

} // namespace fbs
