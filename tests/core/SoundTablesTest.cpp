/*
 * Checks two tables: the 128 General MIDI patch names, and the volume steps. PatchName looks up a
 * name by 0-based program number, and PatchListEntry adds the 1-based number for display lists.
 * lVolData holds two rows: row 0 has mixer words whose two 16-bit halves are equal, and row 1 has
 * knob positions. VolumeStepOfWord and VolumeStepAtKnobTop map a word or a knob position back to a
 * step, and give nullopt where no step fits.
 */
#include "core/sound/PatchNames.h"
#include "core/sound/VolumeSteps.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>

namespace fbs::test {
namespace {

TEST(PatchNames, FollowTheGeneralMidiOrderInTheProgramsOwnWords) {
    struct {
        int program;
        const char* name;
    } const cases[] = {
        {0, "Acoustic Grand Piano"},
        {4, "Rhodes Piano"},
        {16, "Hammond Organ"},
        {24, "Acoustic Guitar (nylon)"},
        {26, "Electric Guitar (jazz)"},
        {31, "Guitar Harmonics"},
        {32, "Acoustic Bass"},
        {43, "Contra-bass"},
        {63, "Synth Brass 2"},
        {64, "Soprano Sax"},
        {81, "Lead 2 (saw tooth)"},
        {87, "Lead 8 (bass + lead)"},
        {95, "Pad 8 (sweep)"},
        {96, "FX 1 (rain)"},
        {111, "Shanai"},
        {120, "Guitar Fret Noise"},
        {127, "Gunshot"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PatchName(c.program), c.name) << c.program;
    }
    // Besides checking each name is non-empty, counting distinct names catches a name pasted
    // twice, which would shift every later entry while the table size stayed the same.
    std::set<std::string_view> distinct;
    for (int program = 0; program < kPatchCount; ++program) {
        EXPECT_FALSE(PatchName(program).empty()) << program;
        distinct.insert(PatchName(program));
    }
    EXPECT_EQ(distinct.size(), 128u) << "a name was pasted twice, so the order has shifted";
}

// Any program outside 0 to 127 gives an empty name and an empty list entry.
TEST(PatchNames, ListEntriesCountFromOneAndOnlyProgramsHaveEntries) {
    EXPECT_EQ(PatchListEntry(0), "1 Acoustic Grand Piano");
    EXPECT_EQ(PatchListEntry(24), "25 Acoustic Guitar (nylon)");
    EXPECT_EQ(PatchListEntry(127), "128 Gunshot");
    for (int outside : {-1, 128, 200}) {
        EXPECT_EQ(PatchName(outside), "") << outside;
        EXPECT_EQ(PatchListEntry(outside), "") << outside;
    }
}

// The table stores int32 values, so words above 0x7FFFFFFF are compared by reinterpreting their
// bits. For example, 0x83838383 becomes -2088533117, which the test checks directly.
std::int32_t Signed(std::uint32_t word) {
    return static_cast<std::int32_t>(word);
}

// The knob tops fall by 15 per step: 960 - 15 * step, so step 10 gives 810 and step 64 gives 0.
TEST(VolumeSteps, TableHoldsEqualChannelWordsAndKnobTops) {
    struct {
        int step;
        std::uint32_t word;
        int knobTop;
    } const cases[] = {
        {0, 0, 960},           {1, 0x04040404, 945},  {10, 0x28282828, 810},
        {31, 0x7C7C7C7C, 495}, {32, 0x7F7F7F7F, 480}, {33, 0x83838383, 465},
        {34, 0x87878787, 450}, {63, 0xFBFBFBFB, 15},  {64, 0xFFFFFFFF, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lVolData()[0][c.step], Signed(c.word)) << c.step;
        EXPECT_EQ(lVolData()[1][c.step], c.knobTop) << c.step;
    }
    EXPECT_EQ(lVolData()[0][33], -2088533117);
    // The words must rise strictly when compared as unsigned values, and each word's low 16 bits
    // must equal its high 16 bits.
    for (int step = 1; step < kVolumeStepCount; ++step) {
        const auto word = static_cast<std::uint32_t>(lVolData()[0][step]);
        EXPECT_GT(word, static_cast<std::uint32_t>(lVolData()[0][step - 1])) << step;
        EXPECT_EQ(word & 0xFFFF, word >> 16) << "both channels equal at step " << step;
    }
}

// In the lower half, a word just short of a step's entry gives the step below it. For example,
// 0x04040403 gives 0. Words between 0x7F7F7F7F and step 33's entry match no step.
TEST(VolumeSteps, WordsReadFromTheMixerFindTheirStep) {
    struct {
        std::uint32_t word;
        std::optional<int> step;
    } const cases[] = {
        {0, 0},
        {0x04040403, 0},
        {0x28282828, 10},
        {0x28290000, 10}, // right channel decides: a quieter left does not lower the step
        {0x28280000, 9},  // the left channel breaks the tie
        {0x7F7F7F7F, 32},
        {0x7F7F7F80, std::nullopt}, // the gap around the middle leaves the knob where it is
        {0x80008000, std::nullopt}, // both channels at half
        {0x8080807F, std::nullopt},
        {0x80808080, std::nullopt}, // in the searched half but below step 33
        {0x83838383, 33},
        {0xC0C0C0C0, 48},
        {0xFFFFFFFF, 64},
    };
    for (const auto& c : cases) {
        // Failures print the word in hex so its two channels can be read.
        EXPECT_EQ(VolumeStepOfWord(Signed(c.word)), c.step) << std::hex << c.word;
    }
}

// Only exact entries of the knob row match: 812 is not a multiple of 15, -15 lies below the row's
// range and 975 lies above it.
TEST(VolumeSteps, KnobTopsMatchOnlyWholeStepsOnTheTrack) {
    struct {
        int top;
        std::optional<int> step;
    } const cases[] = {
        {960, 0}, {810, 10}, {0, 64}, {812, std::nullopt}, {-15, std::nullopt}, {975, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeStepAtKnobTop(c.top), c.step) << c.top;
    }
}

} // namespace
} // namespace fbs::test
