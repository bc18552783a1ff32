#pragma once

// Naming a shape: every chord of the vocabulary that the notes of a fretted shape can be read
// as, the likeliest first. The reverse of the fingering search, by the same chord tones and the
// same tones a chord book may leave out.
//
// A reading accounts for every sounding note: each is a tone of its chord, except that the
// lowest note may be a note outside it, a whole chord written over it ("C/F#"), when no chord
// on that root takes the note in. The root always sounds. Tones that do not sound are omitted;
// only those a chord book leaves out may be:
//  - the fifth of a chord of four tones or more, the third of an 11, the eleventh and ninth of
//    a 13 and the ninth of a minor 11, without saying so (C7 is C7 without its fifth too);
//  - the fifth of a major or minor triad, and the name says so: "C(no5)".
// A root and fifth alone are a "5" chord, never a triad without its third.
//
// Readings, best first:
//  1. those whose lowest note is a chord tone before those written over an outside bass;
//  2. fewer omitted tones: a simpler formula the notes fill before a richer one they leave
//     gaps in, so that a chord-tone bass gives an inversion of the simpler chord (C E A over C
//     is Am/C before a C6 without its fifth); the third of an 11 and the eleventh of a 13 are
//     left out of every book's grip and count as no gap (x33333 is C11 before Bb6/9/C);
//  3. the root in the bass;
//  4. the simpler formula (fewer tones, then the vocabulary's order), the lower inversion, and
//     the lower root.
//
// Roots are written as songs write them (GuitaristAccidentalFlag); every other note of a
// reading is spelled from its written root, as the viewer spells it, except that a bass the
// table spells with a double sharp or flat takes the usual name of its pitch (Ebdim7/C).

#include "core/music/ChordSymbol.h"
#include "core/music/MusicTables.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

// MIDI note of each string, string 6 first (index 0); 0 for a string that is not played.
using SoundingNotes = std::array<int, kStringCount>;

struct ChordReading {
    ChordSymbol chord;             // root, written root and formula (1-29)
    int bassCode = 0;              // interval code of the lowest note above the root
    std::optional<int> inversion;  // place of the bass in the degree list; none: outside bass
    std::vector<int> omittedCodes; // the formula's tones that do not sound
    std::array<int, kStringCount> codes{}; // interval code each string sounds; 10 when silent

    bool operator==(const ChordReading&) const = default;
};

// Every reading of the notes, best first. None when fewer than two pitch classes sound, or when
// no chord of the vocabulary accounts for them.
std::vector<ChordReading> NameChord(const SoundingNotes& notes);

// The chord symbol of a reading: "C", "Am7", "C/E", "C(no5)", "C/F#".
std::string WriteReadingSymbol(const ChordReading& reading);
// The lowest note, spelled from the written root ("E" of C/E, "F#" of D/F#).
std::string BassNoteName(const ChordReading& reading);
// What the name says is missing: "no 5th" for a triad without its fifth, else empty.
std::string OmissionText(const ChordReading& reading);
// The same reading with its root written the other way, for a root with two names.
ChordReading SwapEnharmonic(ChordReading reading);

} // namespace fbs
