#pragma once

// How a plucked string stands against the note it is tuned to: how many cents sharp or flat,
// the note it is nearest to, and what to do about it, in words.

#include <optional>
#include <string>

namespace fbs {

// Within this many cents a string is in tune.
inline constexpr int kInTuneCents = 5;

struct StringPitchReading {
    int cents = 0;     // from the reference note, rounded, sharp positive
    int heardNote = 0; // the MIDI note nearest the pitch heard
};

// How `heardHz` stands against MIDI note `referenceNote`; nothing for a frequency that is no
// pitch (not positive, not finite) or lies outside the MIDI notes.
std::optional<StringPitchReading> ReadStringPitch(double heardHz, int referenceNote);

// What the string needs: "in tune"; "12 cents flat: tune up", "30 cents sharp: tune down";
// nearer another note than the reference: "heard F2, 1 semitone sharp of E2: tune down".
std::string StringPitchText(const StringPitchReading& reading, int referenceNote);

} // namespace fbs
