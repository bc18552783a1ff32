/*
 * Tests reading chord symbols into ChordSymbol values of root, accidental flag and formula, the
 * reasons given for symbols that cannot be read, and writing symbols back. Roots are numbered from
 * A = 1, so C is 4 and F# is 10; the flag is 1 for a sharp spelling and 0 otherwise. Writing is
 * checked to read back over the whole vocabulary, and the spelling guitarists use for each key is
 * checked separately.
 */
#include "core/music/ChordSymbol.h"

#include "core/music/Formulas.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

struct SymbolCase {
    const char* text;
    ChordSymbol chord;
};

TEST(ChordSymbol, ReadsWhatGuitaristsWrite) {
    // Many spellings meet on one formula: maj7, M7 and Δ are all 2, and ø and m7b5 are both 18;
    // spaces anywhere and the ♯ and ♭ signs are accepted.
    const SymbolCase cases[] = {
        {"C", {4, 0, 1}},         {"F#m7", {10, 1, 4}},   {"Bbmaj7", {2, 0, 2}},
        {"Dsus2", {6, 0, 14}},    {"C#m7b5", {5, 1, 18}}, {"Ebdim7", {7, 0, 16}},
        {"G7#9", {11, 0, 23}},    {"A5", {1, 0, 8}},      {"E13", {8, 0, 29}},
        {"A#", {2, 1, 1}},        {"Db6/9", {5, 0, 11}},  {"Am(add9)", {1, 0, 13}},
        {"Cm(maj7)", {4, 0, 19}}, {"G7sus4", {11, 0, 6}}, {"Gsus", {11, 0, 7}},
        {"CM7", {4, 0, 2}},       {"CΔ", {4, 0, 2}},      {"Cmin", {4, 0, 3}},
        {"C-", {4, 0, 3}},        {"C-7", {4, 0, 4}},     {"Cø", {4, 0, 18}},
        {"Cø7", {4, 0, 18}},      {"C°", {4, 0, 15}},     {"C°7", {4, 0, 16}},
        {"Co7", {4, 0, 16}},      {"C+", {4, 0, 17}},     {"C+7", {4, 0, 21}},
        {"C7(b9)", {4, 0, 22}},   {"C7+9", {4, 0, 23}},   {"Cm7(b5)", {4, 0, 18}},
        {"CmM7", {4, 0, 19}},     {"C69", {4, 0, 11}},    {"Cmadd9", {4, 0, 13}},
        {"C♯m", {5, 1, 3}},       {"B♭7♯9", {2, 0, 23}},  {" F m 7 ", {9, 0, 4}},
        {"Dmaj", {6, 0, 1}},      {"Emi7", {8, 0, 4}},    {"FM9", {9, 0, 26}},
    };
    for (const SymbolCase& c : cases) {
        std::string problem;
        EXPECT_EQ(ReadChordSymbol(c.text, &problem), c.chord) << c.text << ": " << problem;
    }
}

TEST(ChordSymbol, UnknownSymbolsSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "unknown chord \"\": a chord symbol begins with its root, a capital letter A to G"},
        {"am", "unknown chord \"am\": a chord symbol begins with its root"},
        {"H7", "unknown chord \"H7\": a chord symbol begins with its root"},
        {"Cb", "unknown chord \"Cb\": write the root \"Cb\" as \"B\""},
        {"E#m", "unknown chord \"E#m\": write the root \"E#\" as \"F\""},
        {"C/G", "unknown chord \"C/G\": \"/G\" is no chord type this program knows"},
        {"Cmaj13", "\"maj13\" is no chord type"},
        {"C##", "\"#\" is no chord type"},
    };
    // The reason is matched as a part of the text, so only its telling words are pinned down.
    for (const auto& [text, why] : cases) {
        std::string problem;
        EXPECT_FALSE(ReadChordSymbol(text, &problem)) << text;
        EXPECT_NE(problem.find(why), std::string::npos) << problem;
    }
}

// Every chord of the vocabulary, either spelling of its root, reads back from its symbol.
TEST(ChordSymbol, WritesThePlainSymbolThatReadsBack) {
    EXPECT_EQ(WriteChordSymbol({4, 0, 1}), "C");
    EXPECT_EQ(WriteChordSymbol({1, 0, 3}), "Am");
    EXPECT_EQ(WriteChordSymbol({10, 1, 4}), "F#m7");
    EXPECT_EQ(WriteChordSymbol({2, 0, 2}), "Bbmaj7");
    EXPECT_EQ(WriteChordSymbol({11, 0, 6}), "G7sus4");
    EXPECT_EQ(WriteChordSymbol({12, 0, 13}), "Abm(add9)");
    // Root 0 or formula 30 writes an empty symbol.
    EXPECT_EQ(WriteChordSymbol({0, 0, 1}), "");
    EXPECT_EQ(WriteChordSymbol({4, 0, 30}), "");
    for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            for (int flag = 0; flag <= 1; ++flag) {
                // HasTwoNames decides whether flag 1 is a distinct spelling; other roots are tried
                // with flag 0 only, so each case is a chord the writer can spell.
                const ChordSymbol chord{root, HasTwoNames(root) ? flag : 0, formula};
                EXPECT_EQ(ReadChordSymbol(WriteChordSymbol(chord)), chord)
                    << WriteChordSymbol(chord);
            }
        }
    }
}

// Songs write a root with two names as its key is usually written: the chord namer names every
// shape so.
TEST(ChordSymbol, GuitaristsWriteEachRootAsItsKey) {
    const std::pair<ChordSymbol, const char*> cases[] = {
        {{2, 0, 1}, "Bb"},    {{5, 0, 1}, "Db"},       {{7, 0, 1}, "Eb"},  {{10, 1, 1}, "F#"},
        {{12, 0, 1}, "Ab"},   {{2, 0, 3}, "Bbm"},      {{5, 1, 3}, "C#m"}, {{7, 0, 3}, "Ebm"},
        {{10, 1, 4}, "F#m7"}, {{12, 1, 18}, "G#m7b5"}, {{5, 0, 5}, "Db7"}, {{10, 1, 8}, "F#5"},
        {{4, 0, 1}, "C"},
    };
    for (const auto& [chord, symbol] : cases) {
        // The flag the writer picks depends on root and formula: Bb, Db, Eb and Ab take flats in
        // major, yet root 5 in minor is written C#m and root 12 in m7b5 is written G#m7b5.
        EXPECT_EQ(GuitaristAccidentalFlag(chord.root, chord.formula), chord.accidentalFlag)
            << symbol;
        EXPECT_EQ(WriteChordSymbol(chord), symbol);
    }
}

} // namespace
} // namespace fbs
