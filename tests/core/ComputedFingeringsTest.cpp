#include "core/fingering/ComputedFingerings.h"

#include "core/fingering/LibraryRules.h"
#include "core/fingering/ShapeText.h"
#include "core/fingering/TeachingShapes.h"
#include "core/music/ChordSymbol.h"
#include "core/music/Formulas.h"
#include "tests/core/FretsNotation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace fbs::fingerings {
namespace {

struct Strings {
    const char* tuning;
    int capo;
};

std::string NameOf(const testing::TestParamInfo<Strings>& info) {
    std::string name = info.param.tuning + std::string("_capo") + std::to_string(info.param.capo);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

class EveryChord : public testing::TestWithParam<Strings> {};

// Every chord of the vocabulary can be played in every named tuning, with and without a
// capo, and every fingering found keeps the library's rules on those strings: each sounding
// string a chord tone with its true interval code, every tone it needs present, one hand that
// holds it, and the alternatives up the neck without repeats.
TEST_P(EveryChord, HasFingeringsThatKeepTheLibrarysRules) {
    const TuningAndCapo strings{*ReadTuning(GetParam().tuning), GetParam().capo};
    for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            const std::string symbol = WriteChordSymbol({root, 0, formula});
            std::vector<std::string> texts;
            for (const Fingering& fingering : ComputeFingerings(root, formula, strings)) {
                texts.push_back(fingering.text());
            }
            EXPECT_FALSE(texts.empty()) << symbol;
            EXPECT_EQ(ChordRuleBreaks(texts, root, formula, strings), std::vector<std::string>{})
                << symbol;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    NamedTunings, EveryChord,
    testing::Values(Strings{"standard", 0}, Strings{"standard", 5}, Strings{"drop-d", 0},
                    Strings{"drop-d", 5}, Strings{"dadgad", 0}, Strings{"dadgad", 5},
                    Strings{"open-g", 0}, Strings{"open-g", 5}, Strings{"open-d", 0},
                    Strings{"open-d", 5}, Strings{"open-e", 0}, Strings{"open-e", 5},
                    Strings{"half-step-down", 0}, Strings{"half-step-down", 5},
                    Strings{"whole-step-down", 0}, Strings{"whole-step-down", 5},
                    Strings{"drop-c", 0}, Strings{"drop-c", 5}),
    NameOf);

std::vector<Frets> FretsOf(const std::vector<Fingering>& fingerings) {
    std::vector<Frets> frets;
    for (const Fingering& fingering : fingerings) {
        frets.push_back(FretsOfShape(fingering));
    }
    return frets;
}

struct BookGrip {
    const char* chord; // what the case is
    int root;
    int formula;
    const char* tuning;
    int capo;
    const char* frets; // counted from the capo
};

// Grips the books teach for the new chord types, tunings and capo, found by the same search.
TEST(ComputedFingerings, FindTheGripsBooksTeach) {
    const BookGrip grips[] = {
        {"D with capo 2 is the C shape", 6, 1, "standard", 2, "x32010"},
        {"E5", 8, 8, "standard", 0, "022xxx"},
        {"C11", 4, 27, "standard", 0, "x33333"},
        {"Cdim7", 4, 16, "standard", 0, "x34242"},
        {"Bm7b5", 3, 18, "standard", 0, "x2323x"},
        {"Dsus4 in DADGAD", 6, 7, "dadgad", 0, "000000"},
        {"D in open D", 6, 1, "open-d", 0, "000000"},
        {"Am9 in open G, open strings droning up the neck", 1, 25, "open-g", 0, "x x 7 0 0 10"},
        {"Bbm9 in open G, on the lower strings as nothing else holds", 2, 25, "open-g", 0,
         "8 6 6 5 x x"},
    };
    for (const BookGrip& grip : grips) {
        const TuningAndCapo strings{*ReadTuning(grip.tuning), grip.capo};
        const std::vector<Frets> found =
            FretsOf(ComputeFingerings(grip.root, grip.formula, strings));
        EXPECT_NE(std::find(found.begin(), found.end(), ParseFrets(grip.frets)), found.end())
            << grip.chord;
    }
}

// Every grip of the book's table sounds its chord wherever it is moved, with or without a capo,
// so that none drops out of a list unseen, and every chord of the seven has a main grip. Grips
// written for standard tuning are not offered on other strings.
TEST(ComputedFingerings, TaughtGripsSoundTheirChordAtEveryRootAndCapo) {
    for (int capo : {0, 3, 7}) {
        const TuningAndCapo strings{Tuning::Standard(), capo};
        for (int formula = 1; formula <= kFormulaCount; ++formula) {
            for (int root = 1; root <= kRootCount; ++root) {
                const ChordSpec chord = ChordSpecFor(root, formula, strings);
                const std::vector<TaughtGrip> grips = TaughtGrips(chord);
                const std::string where =
                    WriteChordSymbol({root, 0, formula}) + " capo " + std::to_string(capo);
                EXPECT_EQ(TaughtVoicings(chord).size(), grips.size()) << where;
                EXPECT_TRUE(LeadingGrip(grips)) << where;
            }
        }
    }
    EXPECT_TRUE(TaughtGrips(ChordSpecFor(6, 1, {*ReadTuning("dadgad"), 0})).empty());
}

// The frets count from the capo, the pitches from the tuned strings and the capo: D with a capo
// on the second fret is fingered as C and sounds D.
TEST(ComputedFingerings, CapoMovesThePitchNotTheFrets) {
    const TuningAndCapo capo2{Tuning::Standard(), 2};
    const std::vector<Fingering> withCapo = ComputeFingerings(6, 1, capo2);
    const std::vector<Fingering> plainC = ComputeFingerings(4, 1);
    ASSERT_FALSE(withCapo.empty());
    EXPECT_EQ(FretsOfShape(withCapo.front()), FretsOfShape(plainC.front()));
    EXPECT_EQ(withCapo.front().soundingNotes(capo2), (Fingering::Notes{0, 50, 54, 57, 62, 66}));
    EXPECT_EQ(withCapo.front().intervalCode(1), kRootIntervalCode);
}

TEST(ComputedFingerings, BestFirstHoldsTheSameFingeringsAndNothingOutOfRange) {
    bool reordered = false;
    for (int formula : {1, 4, 29}) {
        std::vector<std::string> upTheNeck;
        std::vector<std::string> bestFirst;
        for (const Fingering& f : ComputeFingerings(1, formula)) {
            upTheNeck.push_back(f.text());
        }
        for (const Fingering& f : ComputeFingerings(1, formula, {}, FingeringOrder::BestFirst)) {
            bestFirst.push_back(f.text());
        }
        ASSERT_FALSE(bestFirst.empty());
        if (formula <= kFormulaCount) {
            EXPECT_EQ(bestFirst.front(), upTheNeck.front()) << "the book's main grip leads both";
        }
        reordered = reordered || upTheNeck != bestFirst;
        std::sort(upTheNeck.begin(), upTheNeck.end());
        std::sort(bestFirst.begin(), bestFirst.end());
        EXPECT_EQ(upTheNeck, bestFirst);
    }
    EXPECT_TRUE(reordered);
    EXPECT_TRUE(ComputeFingerings(0, 1).empty());
    EXPECT_TRUE(ComputeFingerings(13, 1).empty());
    EXPECT_TRUE(ComputeFingerings(1, kVocabularyFormulaCount + 1).empty());
    EXPECT_TRUE(ComputeFingerings(1, 1, {Tuning::Standard(), kHighestCapo + 1}).empty());
}

// Fingerings found once are kept; what is kept must be what the search finds for exactly those
// strings, whatever was asked before.
TEST(ComputedFingerings, KeptFingeringsAreThoseOfTheStringsAskedFor) {
    const TuningAndCapo dadgad{*ReadTuning("dadgad"), 0};
    const TuningAndCapo dadgadCapo3{*ReadTuning("dadgad"), 3};
    const TuningAndCapo capo3{Tuning::Standard(), 3};
    for (int round = 0; round < 2; ++round) {
        for (const TuningAndCapo& strings : {TuningAndCapo{}, dadgad, dadgadCapo3, capo3}) {
            for (FingeringOrder order : {FingeringOrder::UpTheNeck, FingeringOrder::BestFirst}) {
                SCOPED_TRACE(StringsLabel(strings));
                EXPECT_EQ(ComputeFingerings(4, 22, strings, order),
                          SearchFingerings(4, 22, strings, order));
            }
        }
    }
}

} // namespace
} // namespace fbs::fingerings
