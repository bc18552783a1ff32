/*
 * Each case builds a frequency by moving a MIDI note a given number of cents, passes it to
 * ReadStringPitch with the string's reference note, and compares the rounded cents, the nearest
 * heard note and the text StringPitchText produces. Frequencies that are not a usable pitch, and
 * reference notes outside 0 to 127, must give no reading.
 */
#include "core/hearing/StringPitch.h"

#include "core/hearing/FrequencyPeaks.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// A plucked string read against the tuner's note: the cents, the note it is nearest to and the
// words the Listen window shows.

namespace fbs {
namespace {

// Multiplies the note's frequency by 2^(cents/1200). For example, +1200 cents doubles it, so E2
// (40) is heard as E3 (52).
double detuned(int note, double cents) {
    return NoteHz(note) * std::pow(2.0, cents / 1200);
}

// Cents are rounded, and a rounded value within 5 counts as in tune: 5.4 gives 5 and in tune,
// while 5.6 gives 6 and sharp. From 60 cents past E2 the nearest note is F2 (41). Going 530 cents
// below A2 lands nearest E2.
TEST(StringPitch, SaysHowFarAndWhichWayToTune) {
    constexpr int kE2 = 40;
    constexpr int kA2 = 45;
    const struct {
        int reference;
        double heardCents; // from the reference
        int cents;
        int heardNote;
        const char* text;
    } cases[] = {
        {kE2, 0, 0, kE2, "in tune"},
        {kE2, 5.4, 5, kE2, "in tune"},
        {kE2, -5.4, -5, kE2, "in tune"},
        {kE2, 5.6, 6, kE2, "6 cents sharp: tune down"},
        {kE2, -12.2, -12, kE2, "12 cents flat: tune up"},
        {kA2, 30, 30, kA2, "30 cents sharp: tune down"},
        {kA2, 49.4, 49, kA2, "49 cents sharp: tune down"},
        {kA2, -49.4, -49, kA2, "49 cents flat: tune up"},
        // Nearer another note than the string's: the note heard, in semitones.
        {kE2, 100, 100, 41, "heard F2, 1 semitone sharp of E2: tune down"},
        {kE2, 60, 60, 41, "heard F2, 1 semitone sharp of E2: tune down"},
        {kA2, -530, -530, kE2, "heard E2, 5 semitones flat of A2: tune up"},
        {kE2, 1200, 1200, 52, "heard E3, 12 semitones sharp of E2: tune down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto reading = ReadStringPitch(detuned(c.reference, c.heardCents), c.reference);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->cents, c.cents);
        EXPECT_EQ(reading->heardNote, c.heardNote);
        EXPECT_EQ(StringPitchText(*reading, c.reference), c.text);
    }
    // The text depends only on the reading passed in, so readings built by hand check the limits
    // of in tune directly.
    EXPECT_EQ(StringPitchText({1, kE2}, kE2), "in tune");
    EXPECT_EQ(StringPitchText({-7, kE2}, kE2), "7 cents flat: tune up");
}

// Zero, negative, NaN and infinite frequencies, as well as tiny and huge values, give no reading.
TEST(StringPitch, WhatIsNoPitchReadsNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    for (const double hz : {0.0, -82.4, nan, infinite, 1e-9, 1e9})
        EXPECT_FALSE(ReadStringPitch(hz, 40)) << hz;
    EXPECT_FALSE(ReadStringPitch(82.4, -1));
    EXPECT_FALSE(ReadStringPitch(82.4, 128));
}

} // namespace
} // namespace fbs
