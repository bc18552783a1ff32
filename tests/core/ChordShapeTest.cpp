/*
 * Checks the hex digit helpers and the readers that take a base fret, string marks and fingers out
 * of a shape text; any reading outside what the text holds comes back as 0.
 */
#include "core/fingering/ChordShape.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::kBarreAt5;
using test::kOpenC;

TEST(ChordShape, HexDigitsAreCapitalOnly) {
    // Only 0-9 and capital A-F count as digits; lowercase letters, G, punctuation and the null
    // character all read as 0, the same value as the digit '0'.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9}, {'A', 10}, {'F', 15},
                                          {'a', 0},  {'f', 0}, {'G', 0},  {' ', 0},
                                          {'\0', 0}, {'/', 0}, {':', 0}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexDigitValue(c), value) << int(c);
    }
    for (int value = 0; value <= 15; ++value) {
        EXPECT_EQ(HexDigitValue(HexDigit(value)), value);
    }
    // Values outside 0 to 15 are written as '0', which reads back as 0.
    EXPECT_EQ(HexDigit(16), '0');
    EXPECT_EQ(HexDigit(-1), '0');
}

// A chart entry keeps characters 1-37 of the fingering: no interval codes.
TEST(ChordShape, ReadsEntryDiagramFieldsByStringNotByColumn) {
    const std::string entryC = kOpenC.substr(0, 37);
    EXPECT_EQ(ShapeBaseFret(kBarreAt5.substr(0, 37)), 5);
    EXPECT_EQ(ShapeStringMark(entryC, 6), static_cast<int>(StringMark::Muted));
    EXPECT_EQ(ShapeStringMark(entryC, 1), static_cast<int>(StringMark::Open));
    EXPECT_EQ(ShapeFinger(entryC, 3, 5), 3);
    EXPECT_EQ(ShapeFinger(entryC, 3, 4), 0);
    // There is no string 7, and a one-character text holds no diagram fields, so these readings
    // give 0.
    EXPECT_EQ(ShapeStringMark(entryC, 7), 0);
    EXPECT_EQ(ShapeFinger(entryC, 6, 1), 0);
    EXPECT_EQ(ShapeStringMark("1", 1), 0);
    EXPECT_EQ(ShapeFinger("1", 1, 1), 0);
}

} // namespace
} // namespace fbs
