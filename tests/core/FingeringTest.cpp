/*
 * Tests Fingering against its 49-character shape text, which the fixtures' Shape builds from a
 * base-fret digit, six string marks, five grid rows of six finger cells and six two-digit interval
 * codes, each group running from string 6 to string 1. Typed turns a text into a Fingering. The
 * tests read single fields by column, parse well-formed texts and write them back, derive sounding
 * notes and inversions from the parsed fields, and check that parse and the static problem name
 * the same fault for each damaged text.
 */
#include "core/fingering/Fingering.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::kBarreAt5;
using test::kBarreF;
using test::kOpenA;
using test::kOpenC;
using test::Shape;
using test::Typed;

// Every string is silent here, so every interval code is 10; the damage cases below require
// exactly that code for a string that does not sound.
const std::string kAllMuted =
    Shape('1', "666666", {"555555", "555555", "555555", "555555", "555555"}, "101010101010");
// Row 2 holds a finger in string 1's column while that string's mark differs from its finger; the
// sounding-notes case expects string 1 to sound open, at 64, despite the finger under it.
const std::string kOpenOverFinger =
    Shape('1', "671237", {"555555", "551234", "555555", "555555", "555555"}, "101118111518");
// The highest base fret the parser accepts: the digit 'F', read back as 15.
const std::string kHighestBaseFret =
    Shape('F', "134211", {"111111", "555255", "534555", "555555", "555555"}, "111811151811");

// Columns are 0-based from string 6, so column 5 is string 1, and fingerAt takes the grid row
// before the column; the base fret comes straight from the first character, 5 or 1 here.
TEST(Fingering, ReadsFieldsByStringIndexFromStringSix) {
    const Fingering openC = Typed(kOpenC);
    EXPECT_EQ(Typed(kBarreAt5).baseFret(), 5);
    EXPECT_EQ(openC.baseFret(), 1);
    EXPECT_EQ(openC.mark(0), StringMark::Muted); // string 6
    EXPECT_EQ(openC.mark(1), StringMark::Finger3);
    EXPECT_EQ(openC.mark(5), StringMark::Open); // string 1
    EXPECT_EQ(openC.fingerAt(2, 1), 3);         // fret 3 on string 5
    EXPECT_EQ(openC.fingerAt(2, 2), kNoFinger);
    EXPECT_EQ(openC.fingerAt(0, 4), 1);
    EXPECT_EQ(openC.intervalCode(0), 10);
    EXPECT_EQ(openC.intervalCode(3), 18);
    EXPECT_EQ(openC.intervalCode(5), 15);
    EXPECT_EQ(Typed(kHighestBaseFret).baseFret(), 15);
}

// A successful parse leaves the problem text as the caller set it, problem() returns an empty
// string for the same input, and text() reproduces the input exactly.
TEST(Fingering, WellFormedTextsParseAndWriteBackUnchanged) {
    for (const std::string& text :
         {kOpenC, kOpenA, kBarreF, kBarreAt5, kAllMuted, kOpenOverFinger, kHighestBaseFret}) {
        std::string problem = "untouched";
        const std::optional<Fingering> fingering = Fingering::parse(text, &problem);
        ASSERT_TRUE(fingering) << text;
        EXPECT_EQ(problem, "untouched") << text;
        EXPECT_EQ(Fingering::problem(text), "") << text;
        EXPECT_EQ(fingering->text(), text);
    }
    // Two shapes whose texts differ compare unequal.
    EXPECT_NE(Typed(kBarreF), Typed(kBarreAt5));
}

struct SoundCase {
    const char* what;
    std::string shape;
    Fingering::Notes notes; // strings 6..1
};

// Each note is a number per column, 0 for a silent string, so the all-muted shape yields six zeros
// and the muted string 6 of open C yields 0.
TEST(Fingering, SoundingNotes) {
    const SoundCase cases[] = {
        {"open C", kOpenC, {0, 48, 52, 55, 60, 64}},
        {"barre with higher fingers sounds the higher fret", kBarreF, {41, 48, 53, 57, 60, 65}},
        {"base fret moves every fretted string", kBarreAt5, {45, 52, 57, 61, 64, 69}},
        {"open mark over a finger sounds open", kOpenOverFinger, {0, 45, 52, 57, 61, 64}},
        {"every string muted", kAllMuted, {0, 0, 0, 0, 0, 0}},
    };
    for (const SoundCase& c : cases) {
        EXPECT_EQ(Typed(c.shape).soundingNotes(), c.notes) << c.what;
    }
}

struct InversionCase {
    const char* what;
    std::string shape;
    int formula;
    std::optional<int> inversion;
};

// inversion(formula) gives the position of the bass string's degree within the formula, 0 for the
// root, or nullopt when nothing sounds, the degree is not one of the formula's, or the formula is
// 0.
TEST(Fingering, InversionComesFromTheLowestSoundingString) {
    const std::string thirdInBass =
        Shape('1', "671237", {"555555", "551235", "555555", "555555", "555555"}, "101518111518");
    // This text and the next differ only in string 6's interval code, 22 against 18, and that
    // single code decides which inversion is reported.
    const std::string seventhInBass =
        Shape('1', "771237", {"555555", "551235", "555555", "555555", "555555"}, "221118111518");
    const std::string fifthInBass =
        Shape('1', "771237", {"555555", "551235", "555555", "555555", "555555"}, "181118111518");
    const InversionCase cases[] = {
        {"muted 6, open root on 5", kOpenA, 1, 0},
        {"third in the bass", thirdInBass, 1, 1},
        {"fifth in the bass", fifthInBass, 1, 2},
        {"b7 in the bass of a 7th chord", seventhInBass, 5, 3},
        {"b7 is not in a major chord", seventhInBass, 1, std::nullopt},
        {"every string muted", kAllMuted, 1, std::nullopt},
        {"no formula", kOpenA, 0, std::nullopt},
    };
    for (const InversionCase& c : cases) {
        EXPECT_EQ(Typed(c.shape).inversion(c.formula), c.inversion) << c.what;
    }
}

struct DamageCase {
    const char* what;
    std::string text;
    const char* problem;
};

// One character of open C (x32010) broken at a 1-based position.
std::string OpenCWith(std::size_t position, char replacement) {
    std::string text = kOpenC;
    text[position - 1] = replacement;
    return text;
}

// Positions count from 1 in open C: 1 is the base fret, 2 to 7 the marks, 8 to 37 the grid rows of
// six, 38 to 49 the codes, two digits per string, so position 46 is the first digit of string 2's
// code. A mark of 0 and a code of 01 fail the range checks rather than being read as shorter
// numbers.
TEST(Fingering, DamagedTextsAreRefusedWithTheirProblem) {
    const DamageCase cases[] = {
        {"empty", "", "shape has 0 characters, not 49"},
        {"truncated", kOpenC.substr(0, 48), "shape has 48 characters, not 49"},
        {"too long", kOpenC + "1", "shape has 50 characters, not 49"},
        {"base fret 0", OpenCWith(1, '0'), "base fret is not a hexadecimal digit 1-F"},
        {"base fret beyond F", OpenCWith(1, 'G'), "base fret is not a hexadecimal digit 1-F"},
        {"lower-case base fret", OpenCWith(1, 'a'), "base fret is not a hexadecimal digit 1-F"},
        {"non-digit mark", OpenCWith(3, 'x'), "characters 2-49 are not all decimal digits"},
        {"non-digit code", OpenCWith(49, ' '), "characters 2-49 are not all decimal digits"},
        {"mark 0 (a leading zero)", OpenCWith(2, '0'), "string mark of string 6 is not 1-7"},
        {"mark 8", OpenCWith(4, '8'), "string mark of string 4 is not 1-7"},
        {"grid cell 0", OpenCWith(20, '0'), "grid row 3 of string 6 is not 1-5"},
        {"grid cell 6", OpenCWith(37, '6'), "grid row 5 of string 1 is not 1-5"},
        {"interval code 41", OpenCWith(46, '4'), "interval code of string 2 is not 10-31"},
        {"interval code 01 (a leading zero)", OpenCWith(46, '0'),
         "interval code of string 2 is not 10-31"},
        {"fretted string without a finger", OpenCWith(12, '5'),
         "fretted mark of string 2 has no finger in its column"},
        {"muted string with a sounding code", OpenCWith(39, '1'),
         "interval code of string 6 disagrees with whether it sounds"},
        {"sounding string with code 10", OpenCWith(41, '0'),
         "interval code of string 5 disagrees with whether it sounds"},
    };
    // For every damaged text, parse must fail and write the same message that the static problem
    // returns.
    for (const DamageCase& c : cases) {
        std::string problem;
        EXPECT_FALSE(Fingering::parse(c.text, &problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
        EXPECT_EQ(Fingering::problem(c.text), c.problem) << c.what;
    }
}

} // namespace
} // namespace fbs
