/*
 * Reads the diagram part of a chart entry's shape text and never refuses it. DigitAt takes single
 * decimal digits by position, and ReadMark and ReadFinger turn them into marks and fingers, with
 * anything missing falling to Nothing or kNoFinger.
 */
#include "core/fingering/ChordDiagram.h"

#include "core/fingering/HexDigits.h"

namespace fbs {

namespace {

// The digit at a 0-based position; -1 past the end or for anything but a decimal digit.
int DigitAt(std::string_view shape, std::size_t at) {
    if (at >= shape.size() || shape[at] < '0' || shape[at] > '9') {
        return -1;
    }
    return shape[at] - '0';
}

StringMark ReadMark(int digit) {
    // Digits 1 to 7 are the marks Finger1 to Open; 0, 8, 9 and the -1 of DigitAt read as Nothing.
    return digit >= static_cast<int>(StringMark::Finger1) &&
                   digit <= static_cast<int>(StringMark::Open)
               ? static_cast<StringMark>(digit)
               : StringMark::Nothing;
}

int ReadFinger(int digit) {
    return IsFingerDigit(digit) ? digit : kNoFinger;
}

} // namespace

ChordDiagram EntryShapeDiagram(std::string_view shape) {
    ChordDiagram diagram;
    diagram.baseFret = shape.empty() ? 0 : HexDigitValue(shape[0]);
    for (std::size_t string = 0; string < kStringCount; ++string) {
        diagram.marks[string] = ReadMark(DigitAt(shape, kShapeMarksStart + string));
        for (std::size_t row = 0; row < kGridRows; ++row) {
            // The grid follows the marks row by row, with kStringCount cells per row.
            diagram.fingers[row][string] =
                ReadFinger(DigitAt(shape, kShapeGridStart + kStringCount * row + string));
        }
    }
    return diagram;
}

} // namespace fbs
