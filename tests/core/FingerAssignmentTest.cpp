#include "core/fingering/FingerAssignment.h"

#include "core/fingering/LibraryRules.h"
#include "core/fingering/ShapeText.h"
#include "tests/core/FretsNotation.h"

#include <gtest/gtest.h>
#include <string>

namespace fbs::fingerings {
namespace {

std::string FingersText(const Frets& frets, const FingerAssignment& fingering) {
    std::string text;
    for (std::size_t column = 0; column < frets.size(); ++column) {
        text += frets[column] == kMuted  ? 'x'
                : frets[column] == kOpen ? '0'
                                         : static_cast<char>('0' + fingering.fingers[column]);
    }
    return text;
}

struct FingeringCase {
    const char* frets;
    const char* fingers; // empty when one hand cannot hold the voicing
    int barreFrom = -1;  // string under the barre's low end, -1 for no barre
    int barreTo = -1;
};

class AssignFingersTest : public testing::TestWithParam<FingeringCase> {};

TEST_P(AssignFingersTest, FingersAsAChordBookTeaches) {
    const FingeringCase& c = GetParam();
    const Frets frets = ParseFrets(c.frets);
    const std::optional<FingerAssignment> fingering = AssignFingers(frets);
    if (std::string(c.fingers).empty()) {
        EXPECT_FALSE(fingering) << c.frets;
        return;
    }
    ASSERT_TRUE(fingering) << c.frets;
    EXPECT_EQ(FingersText(frets, *fingering), c.fingers) << c.frets;
    if (c.barreFrom < 0) {
        EXPECT_FALSE(fingering->barre) << c.frets;
    } else {
        ASSERT_TRUE(fingering->barre) << c.frets;
        EXPECT_EQ(StringOfColumn(fingering->barre->firstColumn), c.barreFrom);
        EXPECT_EQ(StringOfColumn(fingering->barre->lastColumn), c.barreTo);
        EXPECT_EQ(fingering->barre->fret, LowestFret(frets));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, AssignFingersTest,
    testing::Values(
        // Open chords: the lowest fret takes the first finger, lower strings lower fingers.
        FingeringCase{"x32010", "x32010"}, FingeringCase{"022100", "023100"},
        FingeringCase{"xx0232", "xx0132"}, FingeringCase{"x02220", "x01230"},
        FingeringCase{"320003", "210003"}, FingeringCase{"x32310", "x32410"},
        // Near the nut, one finger per fret when no two notes share a fret.
        FingeringCase{"x32000", "x32000"}, FingeringCase{"xx3210", "xx3210"},
        // A flat barre to the first string even with fingers to spare.
        FingeringCase{"xx0211", "xx0211", 2, 1},
        // Barre forms: a gap of two frets skips a finger.
        FingeringCase{"133211", "134211", 6, 1}, FingeringCase{"133111", "134111", 6, 1},
        FingeringCase{"x24432", "x13421", 5, 1}, FingeringCase{"x13131", "x13141", 5, 1},
        FingeringCase{"x 5 4 2 3 2", "x43121", 3, 1},
        FingeringCase{"8 10 10 9 8 8", "134211", 6, 1}, FingeringCase{"x x 2 4 5 4", "xx1243"},
        // Beyond one hand: five separate fingers with a muted string under the would-be barre,
        // four fingers on one fret, a first-to-second-finger stretch of three frets.
        FingeringCase{"1x1111", ""}, FingeringCase{"5x555x", ""}, FingeringCase{"1444xx", ""}));

TEST(ChordShapeTextTest, WritesTheBarreRowAndTheSoundingFingers) {
    Voicing f;
    f.frets = ParseFrets("133211");
    f.fingering = *AssignFingers(f.frets);
    f.codes = {11, 18, 11, 15, 18, 11};
    // Base fret, marks 134211, row 1 is the barre, row 2 finger 2 on string 3, row 3
    // fingers 3 and 4, then the codes of strings 6 to 1.
    EXPECT_EQ(ToChordShape(f), "1134211111111555255534555555555555555111811151811");
    EXPECT_EQ(FretsOfShape(Fingering::parse(ToChordShape(f)).value()), f.frets);
}

// Fingers as a book writes them: the index finger across the lowest fret and the ring finger
// across three strings above it (the A form high on the neck), or the ring finger beside a
// single index (the m7 shell). The stored text sounds the higher finger and keeps every rule.
TEST(ChordShapeTextTest, WrittenFingersMayLayTheRingFingerAcross) {
    struct Written {
        const char* frets;
        std::array<int, kColumns> fingers;
        int root;
        int formula;
        bool indexBarre;
    };
    const Written cases[] = {
        {"x 12 14 14 14 12", {0, 1, 3, 3, 3, 1}, 1, 1, true},
        {"x1333x", {0, 1, 3, 3, 3, 0}, 2, 1, false},
        {"5x555x", {1, 0, 3, 3, 3, 0}, 1, 4, false},
    };
    for (const Written& c : cases) {
        Voicing voicing;
        voicing.frets = ParseFrets(c.frets);
        voicing.fingering = WrittenFingers(voicing.frets, c.fingers);
        EXPECT_EQ(voicing.fingering.barre.has_value(), c.indexBarre) << c.frets;
        const ChordSpec chord = ChordSpecFor(c.root, c.formula);
        for (int column = 0; column < kColumns; ++column) {
            voicing.codes[column] =
                voicing.frets[column] == kMuted
                    ? kFirstIntervalCode
                    : CodeOfNote(chord, NoteAt(chord, column, voicing.frets[column])).value_or(0);
        }
        const std::string text = ToChordShape(voicing);
        const std::optional<Fingering> shape = Fingering::parse(text);
        ASSERT_TRUE(shape) << c.frets;
        EXPECT_EQ(FretsOfShape(*shape), voicing.frets) << c.frets;
        EXPECT_EQ(ShapeRuleBreaks(text, c.root, c.formula), std::vector<std::string>{}) << c.frets;
    }
}

TEST(ChordShapeTextTest, RefusesABaseFretBeyondOneHexDigit) {
    Voicing high;
    high.frets = ParseFrets("x x 16 18 19 18");
    high.fingering = *AssignFingers(high.frets);
    high.codes = {10, 10, 11, 18, 11, 15};
    EXPECT_EQ(ToChordShape(high), "");
}

} // namespace
} // namespace fbs::fingerings
