#pragma once

// The hexadecimal digits of the stored texts: base frets, roots and alternative numbers.

namespace fbs {

// "0"-"9" -> 0-9, "A"-"F" -> 10-15, anything else (lower case included) -> 0.
int HexDigitValue(char c);
// 0-15 -> "0"-"9", "A"-"F"; "0" for anything else.
char HexDigit(int value);

} // namespace fbs
