/*
 * Tests for the music lookup tables: the fixed-width interval rows and degree labels, where a
 * root's written name sits in an interval row, how degrees and major scales are spelled from that
 * name, which roots have two names, and the fixed-width text tables. Out-of-range indexes give an
 * empty string, 0 or column 0 rather than failing.
 */
#include "core/music/MusicTables.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

TEST(MusicTables, IntervalRowsAreFixedWidthWithLabelsAndBlankRowTen) {
    const MusicTables tables = BuildMusicTables();
    for (const std::string& row : tables.intervalRows) {
        EXPECT_EQ(row.size(), kIntervalRowLength) << row;
    }
    // Row 10 is 54 blanks, not an empty string, so it keeps the same width as the labelled rows.
    EXPECT_EQ(IntervalTable(10), std::string(54, ' '));
    EXPECT_EQ(IntervalTable(11), "  RA  A# Bb B  C  C# Db D  D# Eb E  F  F# Gb G  G# Ab ");
    // Degree labels are three characters wide, with a leading blank padding a two-character label
    // such as " 13".
    EXPECT_EQ(DegreeLabel(21), "bb7");
    EXPECT_EQ(DegreeLabel(29), "#12");
    EXPECT_EQ(DegreeLabel(30), " 13");
    EXPECT_EQ(DegreeLabel(31), " #9");
}

struct ColumnCase {
    int root;
    int flag;
    int column;
};

// One-letter names carry a trailing blank so they cannot match the first letter of a
// two-letter name further left ("B " must skip "Bb", "E " must skip "Eb").
TEST(MusicTables, RootColumnIsTheFirstMatchOfTheWrittenName) {
    // Each case is {root, flag, expected column}. Root 1 has a single name, so both flags give
    // column 4, while root 2 moves from 7 to 10 when the flag changes. A root of 0 or 13, or a
    // flag of 2, gives column 0.
    const ColumnCase cases[] = {{1, 0, 4},   {1, 1, 4},   {2, 1, 7},   {2, 0, 10},
                                {3, 0, 13},  {4, 1, 16},  {5, 1, 19},  {5, 0, 22},
                                {8, 0, 34},  {10, 0, 43}, {11, 1, 46}, {12, 1, 49},
                                {12, 0, 52}, {0, 0, 0},   {13, 1, 0},  {1, 2, 0}};
    for (const ColumnCase& c : cases) {
        EXPECT_EQ(RootColumn(c.root, c.flag), c.column) << c.root << "/" << c.flag;
    }
}

TEST(MusicTables, SpellDegreeFollowsTheWrittenRoot) {
    // The letter comes from the root as written. The same degree 15 is "C##" above the sharp
    // spelling of root 2 and "D  " above its flat spelling. Each result is padded to three
    // characters, and a degree of 32 or a root of 0 gives "".
    EXPECT_EQ(SpellDegree(2, 1, 15), "C##");
    EXPECT_EQ(SpellDegree(2, 0, 15), "D  ");
    EXPECT_EQ(SpellDegree(12, 0, 21), "Gbb");
    EXPECT_EQ(SpellDegree(1, 0, 11), "A  ");
    EXPECT_EQ(SpellDegree(4, 0, 31), "D# ");
    EXPECT_EQ(SpellDegree(7, 0, 31), "F# ");
    EXPECT_EQ(SpellDegree(2, 1, 31), "B##");
    EXPECT_EQ(SpellDegree(1, 0, 32), "");
    EXPECT_EQ(SpellDegree(0, 0, 15), "");
}

// Each scale is seven three-character slots (21 characters) and starts with the root's own name.
TEST(MusicTables, MajorScalesKeepTheKeySpelling) {
    EXPECT_EQ(MajorScaleTable(0, 10), "Gb Ab Bb Cb Db Eb F  ");
    EXPECT_EQ(MajorScaleTable(1, 10), "F# G# A# B  C# D# E# ");
    // A double sharp fills its slot, so "C##" and "F##" have no trailing blank and run straight
    // into the next note.
    EXPECT_EQ(MajorScaleTable(1, 2), "A# B# C##D# E# F##G##");
    for (int flag = 0; flag <= 1; ++flag) {
        for (int root = 1; root <= kRootCount; ++root) {
            EXPECT_EQ(MajorScaleTable(flag, root).size(), 21u) << flag << "/" << root;
            EXPECT_EQ(MajorScaleTable(flag, root).substr(0, 2), NoteNames(root, flag));
        }
    }
}

// Only roots 2, 5, 7, 10 and 12 answer true. These are the roots whose two flags give different
// columns in the case above.
TEST(MusicTables, OnlyFiveRootsHaveTwoNames) {
    for (int root = 1; root <= kRootCount; ++root) {
        const bool twoNames = root == 2 || root == 5 || root == 7 || root == 10 || root == 12;
        EXPECT_EQ(HasTwoNames(root), twoNames) << root;
    }
}

TEST(MusicTables, FixedWidthTextsAndOutOfRangeIndexes) {
    // Numerals are right-aligned to four characters, and position 1 is four blanks.
    EXPECT_EQ(PositionNumerals(1), "    ");
    EXPECT_EQ(PositionNumerals(8), "VIII");
    EXPECT_EQ(PositionNumerals(15), "  XV");
    EXPECT_EQ(StringMarks(5), " ");
    EXPECT_EQ(InversionNames(6), "6th Inversion");
    // Open string 6 is note 40 and string 1 is note 64. These are the lowest and highest notes of
    // the open-E chord in the playback tests.
    EXPECT_EQ(OpenStringNote(6), 40);
    EXPECT_EQ(OpenStringNote(1), 64);

    // One past either end of each table gives an empty string, or 0 for the note number.
    EXPECT_EQ(PositionNumerals(0), "");
    EXPECT_EQ(PositionNumerals(16), "");
    EXPECT_EQ(InversionNames(7), "");
    EXPECT_EQ(StringMarks(8), "");
    EXPECT_EQ(NoteNames(13, 0), "");
    EXPECT_EQ(IntervalTable(9), "");
    EXPECT_EQ(OpenStringNames(0), "");
    EXPECT_EQ(OpenStringNote(7), 0);
}

} // namespace
} // namespace fbs
