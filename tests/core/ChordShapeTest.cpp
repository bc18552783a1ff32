#include "core/fingering/ChordShape.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::kBarreAt5;
using test::kBarreF;
using test::kOpenA;
using test::kOpenC;
using test::Shape;
using Notes = std::array<int, kStringCount>;

TEST(ChordShape, HexDigitsAreCapitalOnly) {
    const std::pair<char, int> cases[] = {{'0', 0},  {'9', 9}, {'A', 10}, {'F', 15},
                                          {'a', 0},  {'f', 0}, {'G', 0},  {' ', 0},
                                          {'\0', 0}, {'/', 0}, {':', 0}};
    for (const auto& [c, value] : cases) {
        EXPECT_EQ(HexDigitValue(c), value) << int(c);
    }
    for (int value = 0; value <= 15; ++value) {
        EXPECT_EQ(HexDigitValue(HexDigit(value)), value);
    }
    EXPECT_EQ(HexDigit(16), '0');
    EXPECT_EQ(HexDigit(-1), '0');
}

TEST(ChordShape, ReadsFieldsByStringNotByColumn) {
    EXPECT_EQ(ShapeBaseFret(kBarreAt5), 5);
    EXPECT_EQ(ShapeStringMark(kOpenC, 6), kMarkMuted);
    EXPECT_EQ(ShapeStringMark(kOpenC, 1), kMarkOpen);
    EXPECT_EQ(ShapeFinger(kOpenC, 3, 5), 3);
    EXPECT_EQ(ShapeFinger(kOpenC, 3, 4), 0);
    EXPECT_EQ(ShapeIntervalCode(kOpenC, 6), 10);
    EXPECT_EQ(ShapeIntervalCode(kOpenC, 3), 18);
    EXPECT_EQ(ShapeIntervalCode(kOpenC, 1), 15);
    EXPECT_EQ(ShapeStringMark(kOpenC, 7), 0);
    EXPECT_EQ(ShapeFinger(kOpenC, 6, 1), 0);
    EXPECT_EQ(ShapeIntervalCode("1", 1), 0);
}

struct SoundCase {
    const char* what;
    std::string shape;
    Notes notes; // strings 6..1
};

TEST(ChordShape, SoundingNotes) {
    const std::string openOverFinger =
        Shape('1', "671237", {"555555", "551234", "555555", "555555", "555555"}, "101118111518");
    const std::string frettedWithoutFinger =
        Shape('1', "671231", {"555555", "551235", "555555", "555555", "555555"}, "101118111518");
    const SoundCase cases[] = {
        {"open C", kOpenC, {0, 48, 52, 55, 60, 64}},
        {"barre with higher fingers sounds the higher fret", kBarreF, {41, 48, 53, 57, 60, 65}},
        {"base fret moves every fretted string", kBarreAt5, {45, 52, 57, 61, 64, 69}},
        {"open mark over a finger sounds open", openOverFinger, {0, 45, 52, 57, 61, 64}},
        {"fretted mark with no finger stays silent", frettedWithoutFinger, {0, 45, 52, 57, 61, 0}},
        {"truncated text", kOpenC.substr(0, 5), {0, 0, 0, 55, 0, 0}},
    };
    for (const SoundCase& c : cases) {
        EXPECT_EQ(SoundingNotes(c.shape), c.notes) << c.what;
    }
}

struct InversionCase {
    const char* what;
    std::string shape;
    int formula;
    std::optional<int> inversion;
};

TEST(ChordShape, InversionComesFromTheLowestSoundingString) {
    const std::string thirdInBass =
        Shape('1', "671237", {"555555", "551235", "555555", "555555", "555555"}, "101518111518");
    const std::string seventhInBass =
        Shape('1', "771237", {"555555", "551235", "555555", "555555", "555555"}, "221118111518");
    const std::string fifthInBass =
        Shape('1', "771237", {"555555", "551235", "555555", "555555", "555555"}, "181118111518");
    const std::string allMuted =
        Shape('1', "666666", {"555555", "555555", "555555", "555555", "555555"}, "101010101010");
    const InversionCase cases[] = {
        {"muted 6, open root on 5", kOpenA, 1, 0},
        {"third in the bass", thirdInBass, 1, 1},
        {"fifth in the bass", fifthInBass, 1, 2},
        {"b7 in the bass of a 7th chord", seventhInBass, 5, 3},
        {"b7 is not in a major chord", seventhInBass, 1, std::nullopt},
        {"every string muted", allMuted, 1, std::nullopt},
        {"no formula", kOpenA, 0, std::nullopt},
    };
    for (const InversionCase& c : cases) {
        EXPECT_EQ(ShapeInversion(c.shape, c.formula), c.inversion) << c.what;
    }
}

TEST(ChordShape, WellFormedShapesHaveNoProblem) {
    for (const std::string& shape : {kOpenC, kOpenA, kBarreF, kBarreAt5}) {
        EXPECT_EQ(ShapeProblem(shape), "") << shape;
    }
}

// Each case breaks one character of a good shape; the position is 1-based.
TEST(ChordShape, ProblemsFoundInDamagedShapes) {
    struct Break {
        const char* what;
        std::size_t position;
        char replacement;
    };
    const Break breaks[] = {
        {"base fret 0", 1, '0'},
        {"base fret beyond F", 1, 'G'},
        {"lower-case base fret", 1, 'a'},
        {"non-digit mark", 3, 'x'},
        {"mark 0 in string 6 (a leading zero)", 2, '0'},
        {"mark 8", 4, '8'},
        {"grid cell 0", 20, '0'},
        {"grid cell 6", 37, '6'},
        {"non-digit code", 49, ' '},
        {"interval code 31", 46, '3'},
        {"interval code 01 (a leading zero)", 46, '0'},
        {"fretted string without a finger", 12, '5'},
        {"muted string with a sounding code", 39, '1'},
        {"sounding string with code 10", 41, '0'},
    };
    for (const Break& b : breaks) {
        std::string shape = kOpenC;
        shape[b.position - 1] = b.replacement;
        EXPECT_NE(ShapeProblem(shape), "") << b.what;
    }
    EXPECT_NE(ShapeProblem(kOpenC.substr(0, 48)), "");
    EXPECT_NE(ShapeProblem(kOpenC + "1"), "");
}

} // namespace
} // namespace fbs
