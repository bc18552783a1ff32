#include "core/music/Formulas.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using Texts = std::vector<std::string>;

TEST(Formulas, CodeToNumberIsExactAndCaseSensitive) {
    const std::pair<std::string, int> cases[] = {{"AA", 1}, {"AE", 2}, {"BA", 6}, {"BM", 7},
                                                 {"aa", 0}, {"A", 0},  {"", 0},   {"AAA", 0}};
    for (const auto& [code, number] : cases) {
        EXPECT_EQ(FormulaCodeToNumber(code), number) << code;
    }
}

TEST(Formulas, LongNamesArePaddedToThirteen) {
    for (const Formula& row : BuildFormulaTable()) {
        EXPECT_EQ(row.longName.size(), kLongNameLength) << row.longName;
    }
    EXPECT_EQ(FormulaTable(0).code, "");
    EXPECT_EQ(FormulaTable(8).degrees, "");
}

TEST(Formulas, ChordNames) {
    EXPECT_EQ(ViewerName(12, 1, 6), " G# 7 suspended 4 ");
    EXPECT_EQ(ViewerName(1, 0, 1), " A major ");
    EXPECT_EQ(ViewerName(2, 0, 4), " Bb minor 7 ");
    EXPECT_EQ(ListName(12, 1, 6, 3), "G# 7sus4 (3)");
    EXPECT_EQ(ListName(1, 0, 1, 1), "A  (1)");
    EXPECT_EQ(ListName(5, 0, 3, 15), "Db m (15)");
    EXPECT_EQ(MenuCaption(1), " major           R 3 5 ");
    EXPECT_EQ(MenuCaption(6), " 7 suspended 4   R 4 5 b7 ");
}

TEST(Formulas, WalkSpellsMinorSevenFromTheWrittenRoot) {
    EXPECT_EQ(DegreeTexts(4), (Texts{"   R", "  b3", "   5", "  b7"}));
    EXPECT_EQ(NoteTexts(2, 0, 4), (Texts{" Bb ", " Db ", " F  ", " Ab "}));
    EXPECT_EQ(NoteTexts(2, 1, 4), (Texts{" A# ", " C# ", " E# ", " G# "}));
    EXPECT_EQ(NoteTexts(4, 0, 6), (Texts{" C  ", " F  ", " G  ", " Bb "}));
}

// The walk only moves down the table, so a degree list out of interval-code order would
// silently lose its later tones.
TEST(Formulas, EveryFormulaWalksToOneNotePerDegree) {
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        EXPECT_EQ(DegreeField(formula, 1), "  R");
        for (int root = 1; root <= kRootCount; ++root) {
            const Texts notes = NoteTexts(root, 1, formula);
            ASSERT_EQ(static_cast<int>(notes.size()), DegreeCount(formula)) << formula;
            EXPECT_EQ(notes[0].substr(1, 2), NoteNames(root, 1));
        }
    }
    EXPECT_TRUE(NoteTexts(1, 0, 0).empty());
}

} // namespace
} // namespace fbs
