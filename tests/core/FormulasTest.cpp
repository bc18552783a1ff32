/*
 * Tests the formula table and the chord names and note spellings built from it. Two-letter codes
 * map to formula numbers in two ranges: the seven formulas used by the library and the chart
 * records, and a wider vocabulary numbered after them up to kVocabularyFormulaCount. Names come in
 * three layouts, the viewer name, the list name carrying an alternative count and the menu caption
 * carrying the degrees. NoteTexts walks a formula's degrees from the written root, spelling with
 * flats when the flag is 0 and with sharps when it is 1.
 */
#include "core/music/Formulas.h"

#include <cctype>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace fbs {
namespace {

using Texts = std::vector<std::string>;

// Only an exact upper-case two-letter code among the seven maps to a number; lower case, a single
// letter, an empty text or a third letter all give 0.
TEST(Formulas, CodeToNumberIsExactAndCaseSensitive) {
    const std::pair<std::string, int> cases[] = {{"AA", 1}, {"AE", 2}, {"BA", 6}, {"BM", 7},
                                                 {"aa", 0}, {"A", 0},  {"", 0},   {"AAA", 0}};
    for (const auto& [code, number] : cases) {
        EXPECT_EQ(FormulaCodeToNumber(code), number) << code;
    }
}

// The library and the chart records know only the seven; the wider vocabulary's codes are
// found only where they are asked for.
TEST(Formulas, VocabularyCodesFollowTheSeven) {
    // Each tuple holds a code, its number among the seven (0 outside them) and its vocabulary
    // number; lower case and CW, which lies past the vocabulary's last code, give 0 in both.
    const std::tuple<std::string, int, int> cases[] = {{"AA", 1, 1},  {"BM", 7, 7},  {"CA", 0, 8},
                                                       {"CI", 0, 16}, {"CV", 0, 29}, {"ca", 0, 0},
                                                       {"CW", 0, 0}};
    for (const auto& [code, seven, vocabulary] : cases) {
        EXPECT_EQ(FormulaCodeToNumber(code), seven) << code;
        EXPECT_EQ(VocabularyCodeToNumber(code), vocabulary) << code;
    }
}

// Every row needs a long name of exactly kLongNameLength characters and a distinct upper-case
// two-letter code and short name; ListName with root 5 and 15 alternatives must fit 15 characters
// for every formula, and numbers outside the table, 0 or one past the last, give an empty row.
TEST(Formulas, EveryRowHasAUniqueCodeAndShortNameAndFitsTheChordList) {
    std::set<std::string> codes;
    std::set<std::string> shortNames;
    for (const Formula& row : BuildFormulaTable()) {
        EXPECT_EQ(row.longName.size(), kLongNameLength) << row.longName;
        EXPECT_TRUE(row.code.size() == 2 && std::isupper(row.code[0]) && std::isupper(row.code[1]))
            << row.code;
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        EXPECT_TRUE(shortNames.insert(row.shortName).second) << row.shortName;
    }
    for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
        EXPECT_LE(ListName(5, 0, formula, 15).size(), 15U) << ListName(5, 0, formula, 15);
    }
    EXPECT_EQ(FormulaTable(0).code, "");
    EXPECT_EQ(FormulaTable(kVocabularyFormulaCount + 1).degrees, "");
}

// Viewer names and menu captions carry one blank at each end; the list name writes root, short
// name and the count in parentheses, and major leaves a double blank before the count.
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

// Roots count semitones from 1 for A, so 2 is Bb or A# and 4 is C. Sharp spelling gives A#, C#,
// E#, G# rather than the simpler names because each letter follows its degree; degree texts are
// right-aligned in four characters and note texts are four characters with the name first.
TEST(Formulas, WalkSpellsMinorSevenFromTheWrittenRoot) {
    EXPECT_EQ(DegreeTexts(4), (Texts{"   R", "  b3", "   5", "  b7"}));
    EXPECT_EQ(NoteTexts(2, 0, 4), (Texts{" Bb ", " Db ", " F  ", " Ab "}));
    EXPECT_EQ(NoteTexts(2, 1, 4), (Texts{" A# ", " C# ", " E# ", " G# "}));
    EXPECT_EQ(NoteTexts(4, 0, 6), (Texts{" C  ", " F  ", " G  ", " Bb "}));
}

// flag 0 spells the root and its notes with flats, 1 with sharps.
struct WrittenChord {
    int root;
    int flag;
    int formula;
    const char* viewerName;
    const char* menuCaption;
    Texts notes;
};

// The wider vocabulary is spelled by the same walk: from a flat or a sharp root, with the
// double flats of a diminished seventh and the raised ninth written as a ninth.
TEST(Formulas, VocabularyIsSpelledFromTheWrittenRoot) {
    const WrittenChord cases[] = {
        {7,
         0,
         16,
         " Eb diminished 7 ",
         " diminished 7    R b3 b5 bb7 ",
         {" Eb ", " Gb ", " Bbb", " Dbb"}},
        {10,
         1,
         23,
         " F# 7 #9 ",
         " 7 #9            R 3 5 b7 #9 ",
         {" F# ", " A# ", " C# ", " E  ", " G##"}},
        {2,
         0,
         29,
         " Bb 13 ",
         " 13              R 3 5 b7 9 11 13 ",
         {" Bb ", " D  ", " F  ", " Ab ", " C  ", " Eb ", " G  "}},
        {5,
         1,
         18,
         " C# minor 7 b5 ",
         " minor 7 b5      R b3 b5 b7 ",
         {" C# ", " E  ", " G  ", " B  "}},
        {12, 0, 17, " Ab augmented ", " augmented       R 3 #5 ", {" Ab ", " C  ", " E  "}},
        {4,
         0,
         11,
         " C major 6/9 ",
         " major 6/9       R 3 5 6 9 ",
         {" C  ", " E  ", " G  ", " A  ", " D  "}},
        {8, 0, 8, " E 5 ", " 5               R 5 ", {" E  ", " B  "}},
    };
    for (const WrittenChord& c : cases) {
        EXPECT_EQ(ViewerName(c.root, c.flag, c.formula), c.viewerName);
        EXPECT_EQ(MenuCaption(c.formula), c.menuCaption);
        EXPECT_EQ(NoteTexts(c.root, c.flag, c.formula), c.notes) << c.viewerName;
    }
    // Formula 19's short name with root and count takes 14 characters, inside the 15 allowed.
    EXPECT_EQ(ListName(10, 1, 19, 2), "F# m(maj7) (2)");
}

// The walk only moves down the table, so a degree list out of interval-code order would
// silently lose its later tones.
TEST(Formulas, EveryFormulaWalksToOneNotePerDegree) {
    // For every formula and every sharp-spelled root the first degree field is the root, the walk
    // yields exactly DegreeCount notes, and the first note carries the root's own name; formula 0
    // yields no notes at all.
    for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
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
