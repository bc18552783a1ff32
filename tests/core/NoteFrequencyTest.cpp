/*
 * Tests the piano-key frequency function and the open-string read-out. Keys 1 to 88 are built from
 * 27.5 Hz for key 1, one semitone at a time, and keys outside that range give 0. Each of strings 1
 * to 6 reads out as a name padded to six characters followed by its frequency to four decimals,
 * and strings 0 and 7 give "".
 */
#include "core/music/NoteFrequency.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

TEST(NoteFrequencyTest, KeysAreBuiltUpFromA0OneSemitoneAtATime) {
    // Key 1 is exact, so plain EXPECT_EQ is used here instead of a tolerance.
    EXPECT_EQ(NoteFrequency(1), 27.5);
    // Repeated multiplication drifts just below 440; a power formula would not.
    EXPECT_DOUBLE_EQ(NoteFrequency(49), 439.99999999999864);
    EXPECT_NE(NoteFrequency(49), 440.0);
    EXPECT_NEAR(NoteFrequency(88), 4186.009, 0.001);
}

TEST(NoteFrequencyTest, KeysOffThePianoHaveNoFrequency) {
    for (int key : {-1, 0, 89, 1000})
        EXPECT_EQ(NoteFrequency(key), 0) << key;
}

TEST(NoteFrequencyTest, EachOpenStringReadsItsNameAndFrequency) {
    const struct {
        int string;
        const char* readOut;
    } cases[] = {
        {1, "E     329.6276 Hz"}, {2, "B     246.9417 Hz"}, {3, "G     195.9977 Hz"},
        {4, "D     146.8324 Hz"}, {5, "A     110.0000 Hz"}, {6, "E     82.4069 Hz"},
    };
    // String 1 is the highest E (329.6276 Hz) and string 6 the lowest (82.4069 Hz).
    for (const auto& c : cases)
        EXPECT_EQ(StringFrequencyText(c.string), c.readOut) << "string " << c.string;
    EXPECT_EQ(StringFrequencyText(0), "");
    EXPECT_EQ(StringFrequencyText(7), "");
}

} // namespace
} // namespace fbs
