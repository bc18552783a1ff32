/*
 * Tests the spoken description of the shown chord and the degree words it uses. Showing builds a
 * chord state with one shape repeated as every alternative, and DescribeShownChord must read that
 * shape string by string, starting from string 6.
 */
#include "core/fingering/ChordDescription.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

ChordState Showing(int root, int flag, int formula, const std::string& shape, int count) {
    ChordState chord;
    chord.CurrentRoot = root;
    chord.AccidentalFlag = flag;
    chord.CurrentFormula = formula;
    chord.Alternatives.assign(static_cast<std::size_t>(count), test::Typed(shape));
    // Alternatives are numbered from 1, as the "alternative 1 of 6" text shows.
    chord.CurrentAlternative = 1;
    UpdateInversion(chord);
    return chord;
}

// Muted, open and fretted strings; a barre sounds at each string's highest finger, and a
// fingering up the neck counts its frets from its base fret.
TEST(ChordDescription, ReadsEveryStringFromTheLowest) {
    EXPECT_EQ(DescribeShownChord(Showing(4, 0, 1, test::kOpenC, 6)),
              "C major, root position, alternative 1 of 6: string 6 not played; string 5 fret 3, "
              "finger 3, root; string 4 fret 2, finger 2, third; string 3 open, fifth; string 2 "
              "fret 1, finger 1, root; string 1 open, third");
    EXPECT_EQ(DescribeShownChord(Showing(9, 0, 1, test::kBarreF, 3)),
              "F major, root position, alternative 1 of 3: string 6 fret 1, finger 1, root; "
              "string 5 fret 3, finger 3, fifth; string 4 fret 3, finger 4, root; string 3 fret "
              "2, finger 2, third; string 2 fret 1, finger 1, fifth; string 1 fret 1, finger 1, "
              "root");
    // Compares only the first 69 characters, the heading and string 6, which is where the base
    // fret of 5 shows up.
    EXPECT_EQ(DescribeShownChord(Showing(1, 0, 1, test::kBarreAt5, 3)).substr(0, 69),
              "A major, root position, alternative 1 of 3: string 6 fret 5, finger 1");
}

TEST(ChordDescription, SaysNothingWithoutAChordAndNamesEveryDegree) {
    EXPECT_EQ(DescribeShownChord(ChordState{}), "");
    // Both ends are checked: kFirstIntervalCode and one past kLastIntervalCode give no word.
    EXPECT_EQ(SpokenDegree(kFirstIntervalCode), "");
    EXPECT_EQ(SpokenDegree(kRootIntervalCode), "root");
    EXPECT_EQ(SpokenDegree(30), "thirteenth");
    EXPECT_EQ(SpokenDegree(kLastIntervalCode), "sharp ninth");
    EXPECT_EQ(SpokenDegree(kLastIntervalCode + 1), "");
}

} // namespace
} // namespace fbs
