#include "core/fingering/ChordShape.h"

namespace fbs {

namespace {

constexpr int kMarksStart = 2;
constexpr int kGridStart = 8;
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

} // namespace fbs
