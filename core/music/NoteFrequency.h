#pragma once

// The frequencies of the 88 piano keys and the tuner's read-out of each open string.

#include "core/music/Tuning.h"

#include <string>

namespace fbs {

inline constexpr int kPianoKeyCount = 88;
// Key k sounds MIDI note k + 20: key 1 is A0, key 49 is A4.
inline constexpr int kFirstKeyNote = 21;

// Frequency in hertz of piano key 1-88; 0 for any other key. The table is built by multiplying
// up a semitone at a time from 27.5 Hz, not by a power formula, so the values carry the small
// drift the read-outs have always shown (key 49 is 439.99999999999864).
double NoteFrequency(int key);

// What the tuner shows for open string 1-6 in a tuning: the string's name, five blanks and its
// frequency with four decimals and " Hz" ("E     329.6276 Hz"); empty for any other string.
std::string StringFrequencyText(int string, const Tuning& tuning = Tuning::Standard());
// The MIDI note and the name of open string 1-6 (string 1 the highest) in a tuning.
int TunedStringNote(int string, const Tuning& tuning);
const std::string& TunedStringName(int string, const Tuning& tuning);

} // namespace fbs
