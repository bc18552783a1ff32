/*
 * Tests the hex digit helpers and how a chart entry's shape text becomes a ChordDiagram: one
 * character of base fret, six string marks, then a grid read as finger numbers. Well-formed
 * entries must match the diagram of the full fingering, and damaged ones must still decode to
 * something drawable.
 */
#include "core/fingering/ChordDiagram.h"

#include "core/fingering/HexDigits.h"
#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::kBarreAt5;
using test::kOpenC;
using test::Typed;

TEST(HexDigits, AreCapitalOnly) {
    // Only 0-9 and capital A-F have values; lower case, G, the digit range's neighbours '/' and
    // ':', and the rest all read as 0.
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9}, {'A', 10}, {'F', 15},
                                          {'a', 0},  {'f', 0}, {'G', 0},  {' ', 0},
                                          {'\0', 0}, {'/', 0}, {':', 0}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexDigitValue(c), value) << int(c);
    }
    for (int value = 0; value <= 15; ++value) {
        EXPECT_EQ(HexDigitValue(HexDigit(value)), value);
    }
    // Values outside 0-15 come back as '0'.
    EXPECT_EQ(HexDigit(16), '0');
    EXPECT_EQ(HexDigit(-1), '0');
}

// A chart entry keeps characters 1-37 of the fingering: the whole diagram, no interval codes.
TEST(ChordDiagram, AnEntryHoldsTheSameDiagramAsItsFingering) {
    for (const std::string& shape : {kOpenC, kBarreAt5}) {
        EXPECT_EQ(EntryShapeDiagram(shape.substr(0, 37)), Typed(shape).diagram()) << shape;
    }
    const ChordDiagram c = EntryShapeDiagram(kOpenC.substr(0, 37));
    EXPECT_EQ(c.baseFret, 1);
    EXPECT_EQ(c.mark(0), StringMark::Muted); // string 6
    EXPECT_EQ(c.mark(5), StringMark::Open);  // string 1
    // fingerAt takes a zero-based fret row first, then a string index counted from string 6.
    EXPECT_EQ(c.fingerAt(2, 1), 3);          // string 5, third fret
    EXPECT_EQ(c.fingerAt(2, 2), kNoFinger);
}

// A chart document's entries are only checked for digits, so whatever they hold reads as a
// diagram that can be drawn.
TEST(ChordDiagram, ADamagedEntryReadsAsNoMarkNoFingerOrNoPosition) {
    struct Case {
        const char* what;
        std::string shape;
        int baseFret;
        StringMark mark0;
        int finger00;
    };
    const std::string grid(30, '5');
    // The expected values show the reading: a mark digit of 6, 7 or 1 gives Muted, Open or
    // Finger1, while 0 or a letter gives Nothing; a grid digit 4 is finger 4, and 9 or x is no
    // finger; a text holding only a base fret still reads that fret.
    const Case cases[] = {
        {"empty", "", 0, StringMark::Nothing, kNoFinger},
        {"base fret only", "C", 12, StringMark::Nothing, kNoFinger},
        {"lower-case base fret", "c666666" + grid, 0, StringMark::Muted, kNoFinger},
        {"marks 0, 8 and 9", "1089111" + grid, 1, StringMark::Nothing, kNoFinger},
        {"letters for digits", "1ABCDEF" + std::string(30, 'x'), 1, StringMark::Nothing, kNoFinger},
        {"grid cell 9 and finger 4", "17777779" + std::string(5, '4') + grid.substr(6), 1,
         StringMark::Open, kNoFinger},
        {"finger 4 at string 6", "1111111" + std::string("4") + grid.substr(1), 1,
         StringMark::Finger1, 4},
    };
    for (const Case& c : cases) {
        const ChordDiagram diagram = EntryShapeDiagram(c.shape);
        EXPECT_EQ(diagram.baseFret, c.baseFret) << c.what;
        EXPECT_EQ(diagram.mark(0), c.mark0) << c.what;
        EXPECT_EQ(diagram.fingerAt(0, 0), c.finger00) << c.what;
    }
}

} // namespace
} // namespace fbs
