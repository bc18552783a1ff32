/*
 * Exercises stepping through alternatives, the shown fingering, inversion updating, enharmonic
 * respelling and the fixed-width chord entry that packs a state into text and reads it back.
 * CurrentAlternative counts from 1 while the vector counts from 0, so alternative 2 is
 * Alternatives[1].
 */
#include "core/fingering/ChordState.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::kBarreF;
using test::kOpenA;
using test::Typed;

// Current may lie outside 1..count on purpose, to test the bounds.
ChordState WithAlternatives(int count, int current) {
    ChordState state;
    state.CurrentRoot = 1;
    state.CurrentFormula = 1;
    state.Alternatives.assign(count, Typed(kOpenA));
    state.CurrentAlternative = current;
    return state;
}

struct StepCase {
    int count;
    int current;
    bool first, previous, next, last;
};

TEST(ChordState, StepsOfferedOnlyTowardsOtherAlternatives) {
    // A step is offered only when it would move: with 0 or 1 alternatives none is, at the first
    // only Next and Last, and at the last only First and Previous.
    const StepCase cases[] = {
        {0, 0, false, false, false, false}, {1, 1, false, false, false, false},
        {15, 1, false, false, true, true},  {15, 8, true, true, true, true},
        {15, 15, true, true, false, false},
    };
    for (const StepCase& c : cases) {
        const ChordState state = WithAlternatives(c.count, c.current);
        EXPECT_EQ(CanStep(state, Step::First), c.first) << c.count << "@" << c.current;
        EXPECT_EQ(CanStep(state, Step::Previous), c.previous) << c.count << "@" << c.current;
        EXPECT_EQ(CanStep(state, Step::Next), c.next) << c.count << "@" << c.current;
        EXPECT_EQ(CanStep(state, Step::Last), c.last) << c.count << "@" << c.current;
    }
}

TEST(ChordState, StepsMoveWithinTheAlternatives) {
    ChordState state = WithAlternatives(15, 1);
    // Steps stop at the ends instead of wrapping: Previous at 1 stays at 1, and Next at 15 stays
    // at 15.
    StepAlternative(state, Step::Previous);
    EXPECT_EQ(state.CurrentAlternative, 1);
    StepAlternative(state, Step::Next);
    EXPECT_EQ(state.CurrentAlternative, 2);
    StepAlternative(state, Step::Last);
    EXPECT_EQ(state.CurrentAlternative, 15);
    StepAlternative(state, Step::Next);
    EXPECT_EQ(state.CurrentAlternative, 15);
    StepAlternative(state, Step::Previous);
    EXPECT_EQ(state.CurrentAlternative, 14);
    StepAlternative(state, Step::First);
    EXPECT_EQ(state.CurrentAlternative, 1);
}

TEST(ChordState, NoFingeringIsShownOutsideTheAlternatives) {
    const ChordState state = WithAlternatives(2, 2);
    EXPECT_EQ(ShownFingering(state), &state.Alternatives[1]);
    EXPECT_EQ(ShownFingering(WithAlternatives(2, 3)), nullptr);
    EXPECT_EQ(ShownFingering(WithAlternatives(0, 0)), nullptr);
}

TEST(ChordState, InversionIsKeptWhenTheBassDegreeIsNotInTheFormula) {
    ChordState state = WithAlternatives(1, 1);
    state.CurrentInversion = 2;
    // With the plain open A shape, the stored inversion 2 becomes 0; once the bass plays a degree
    // the formula lacks, the earlier 2 is left in place.
    UpdateInversion(state);
    EXPECT_EQ(state.CurrentInversion, 0);

    std::string flatSecondInBass = kOpenA;
    flatSecondInBass[38] = '2'; // string 6 now plays code 12, a b2: no major degree
    flatSecondInBass[1] = '7';
    state.Alternatives[0] = Typed(flatSecondInBass);
    state.CurrentInversion = 2;
    UpdateInversion(state);
    EXPECT_EQ(state.CurrentInversion, 2);
}

TEST(ChordState, EnharmonicSwapRespellsNameAndNotes) {
    ChordState state;
    state.CurrentRoot = 2;
    state.CurrentFormula = 4;
    EXPECT_EQ(ViewerName(state.CurrentRoot, state.AccidentalFlag, state.CurrentFormula),
              " Bb minor 7 ");
    // Each swap flips AccidentalFlag, so the name and every note are respelled (the third note
    // becomes E#), and a second swap brings the flag back to 0.
    SwapEnharmonic(state);
    EXPECT_EQ(ViewerName(state.CurrentRoot, state.AccidentalFlag, state.CurrentFormula),
              " A# minor 7 ");
    EXPECT_EQ(NoteTexts(state.CurrentRoot, state.AccidentalFlag, state.CurrentFormula)[2], " E# ");
    SwapEnharmonic(state);
    EXPECT_EQ(state.AccidentalFlag, 0);
}

TEST(ChordState, ChordEntryRoundTrip) {
    ChordState state;
    state.CurrentRoot = 12;
    state.AccidentalFlag = 1;
    state.CurrentFormula = 6;
    state.Alternatives = {Typed(kOpenA), Typed(kOpenA), Typed(kBarreF)};
    state.CurrentAlternative = 3;
    state.CurrentInversion = 2;

    const std::string entry = BuildChordEntry(state);
    // The entry is the padded name, six code characters and the first 37 characters of the shown
    // alternative, here the third, kBarreF.
    EXPECT_EQ(entry, "G# 7sus4 (3)   CBA321" + kBarreF.substr(0, 37));
    EXPECT_EQ(entry.size(), kChordEntryLength);

    const ChordEntryFields fields = ReadChordEntry(entry);
    EXPECT_EQ(fields.root, 12);
    EXPECT_EQ(fields.formula, 6);
    EXPECT_EQ(fields.alternative, 3);
    EXPECT_EQ(fields.inversion, 2);
    EXPECT_EQ(fields.accidentalFlag, 1);
}

TEST(ChordState, ChordEntryKeepsItsWidthWithNoShapeShown) {
    ChordState state = WithAlternatives(0, 1);
    const std::string entry = BuildChordEntry(state);
    // With nothing to show, 37 spaces fill the diagram part, so the entry keeps its width.
    EXPECT_EQ(entry, "A  (1)         1AA100" + std::string(37, ' '));
}

TEST(ChordState, DamagedChordEntriesReadAsZeros) {
    // An unreadable character zeroes only its own field; the alternative 3 and flag 1 beside it
    // still read.
    const ChordEntryFields unknown = ReadChordEntry("G# 7sus4 (3)   czz3x1");
    EXPECT_EQ(unknown.root, 0);
    EXPECT_EQ(unknown.formula, 0);
    EXPECT_EQ(unknown.alternative, 3);
    EXPECT_EQ(unknown.inversion, 0);
    EXPECT_EQ(unknown.accidentalFlag, 1);

    const ChordEntryFields shortEntry = ReadChordEntry("A  (1)         1A");
    EXPECT_EQ(shortEntry.root, 1);
    EXPECT_EQ(shortEntry.formula, 0);
    EXPECT_EQ(shortEntry.alternative, 0);
}

TEST(ChordState, IndexTableIgnoresOutOfRangeLookups) {
    ChordIndexTable index;
    index.first[11][6] = 42;
    // Root and formula count from 1, so (12, 7) finds the 42 at [11][6]; root 13 or formula 0 give
    // 0.
    EXPECT_EQ(index.FirstRecord(12, 7), 42);
    EXPECT_EQ(index.FirstRecord(13, 7), 0);
    EXPECT_EQ(index.FirstRecord(12, 0), 0);
}

} // namespace
} // namespace fbs
