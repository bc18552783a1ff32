#pragma once

// Hexadecimal digits of the stored texts, and reading the diagram fields a chart entry keeps
// of a fingering: characters 1-37 of the stored fingering text (see Fingering.h), without
// the interval codes. An entry read from a chart document is only checked for digits, so
// these readers are lenient: a missing character reads as a blank, and a mark or grid cell
// out of range reads as no mark or no finger.

#include "core/fingering/Fingering.h"

#include <string_view>

namespace fbs {

// "0"-"9" -> 0-9, "A"-"F" -> 10-15, anything else (lower case included) -> 0.
int HexDigitValue(char c);
// 0-15 -> "0"-"9", "A"-"F"; "0" for anything else.
char HexDigit(int value);

int ShapeBaseFret(std::string_view shape);
// Mark code 1-7 of a string (1-6); 0 when the character is not a digit.
int ShapeStringMark(std::string_view shape, int string);
// Finger 1-4 in grid row 1-5 on a string (1-6); 0 when the cell holds no finger.
int ShapeFinger(std::string_view shape, int row, int string);

} // namespace fbs
