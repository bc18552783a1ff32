/*
 * Reads and writes one upper-case hexadecimal digit; anything outside the digit set or 0-15
 * becomes zero.
 */
#include "core/fingering/HexDigits.h"

namespace fbs {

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

} // namespace fbs
