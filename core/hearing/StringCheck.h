#pragma once

// Checking a strum string by string against the shape the player meant to hold. Each string
// that should ring is looked for at the pitch the shape gives it: its fundamental and those of
// its harmonics no other string of the shape shares. What is found there, or a semitone or two
// beside it, says whether it rang true, did not ring, was fretted elsewhere or is out of tune.
// A string the shape does not play is heard only when its open note sounds where no other
// string explains it.
//
// A string whose every partial is shared with another string (an octave above another) cannot
// be told apart from it; it is judged by whether its pitch sounds at all, so a whole strum is
// never called incomplete.

#include "core/fingering/Fretboard.h"
#include "core/hearing/FrequencyPeaks.h"
#include "core/music/Tuning.h"

#include <array>
#include <string>

namespace fbs {

// Further off than this is out of tune.
inline constexpr int kOutOfTuneCents = 20;

enum class StringState { Ok, Missing, NotPlayed, WrongNote, OutOfTune };

struct StringVerdict {
    StringState state = StringState::Ok;
    int heardNote = 0; // WrongNote: the MIDI note heard instead
    int cents = 0;     // OutOfTune: how far from the shape's pitch, sharp positive

    bool operator==(const StringVerdict&) const = default;
};

using StringVerdicts = std::array<StringVerdict, kStringCount>; // string 6 first

StringVerdicts CheckStrings(const MagnitudeSpectrum& spectrum, const fingerings::Frets& frets,
                            const TuningAndCapo& strings);

// True for a string that sounds as the shape says: ok, or not played where the shape says x.
bool SoundsAsShown(const StringVerdict& verdict);

// "ok", "missing", "not played", "wrong note (heard G#3)", "out of tune (-35 cents)".
std::string VerdictText(const StringVerdict& verdict);

// The verdict as the viewer's board marks the string: a tick when it sounds as shown, a cross
// when it did not ring, the note heard instead ("G#3") or how far out of tune ("-35").
std::string VerdictMark(const StringVerdict& verdict);

// One string's verdict in a line, by its index (string 6 first): "string 6: ok".
std::string StringVerdictLine(const StringVerdicts& verdicts, int column);

// A MIDI note with sharps and its octave: "G#3", "E2".
std::string SharpNoteName(int note);

// What to try, in words, for the first string (from string 6) that is not as shown:
// "String 3 did not ring: arch the finger on string 4 so it does not touch string 3";
// "All strings sound as the shape says" when every one does.
std::string AdviceText(const StringVerdicts& verdicts, const fingerings::Frets& frets);

} // namespace fbs
