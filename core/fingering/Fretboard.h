#pragma once

// What the fingering search knows about the guitar and the chord: the six strings as tuned,
// with the capo, laid out as chord diagrams and ChordShape texts read them (column 0 is
// string 6, column 5 is string 1), and the chord tones of one root and formula as pitch
// classes above the root together with the interval code each one is written with. Frets are
// counted from the capo.

#include "core/music/MusicTables.h"
#include "core/music/Tuning.h"

#include <array>
#include <optional>
#include <vector>

namespace fbs::fingerings {

inline constexpr int kColumns = kStringCount;
inline constexpr int kMuted = -1;
inline constexpr int kOpen = 0;
inline constexpr int kHighestFret = 15;     // counted from the capo
inline constexpr int kFretsOnTheNeck = 20;  // counted from the nut: a capo leaves fewer above it
inline constexpr int kHighestPosition = 12; // lowest fretted fret of the highest shape
inline constexpr int kOpenReach = 3; // open strings ring only beside shapes in first position

// Fret per column: kMuted, kOpen or the fretted fret.
using Frets = std::array<int, kColumns>;

inline constexpr int StringOfColumn(int column) {
    return kStringCount - column;
}

struct ChordTone {
    int semitones = 0; // above the root, 0-11
    int code = 0;      // interval code the library stores for it
};

struct ChordSpec {
    int root = 0;
    int formula = 0;
    int rootPitchClass = 0;         // 0 = C
    std::vector<ChordTone> tones;   // in formula order; the root first
    std::vector<int> optionalCodes; // tones a voicing may leave out
    std::vector<int> omittedCodes;  // tones a voicing leaves out: they never sound
    int thirdCode = 0;              // the major or minor third; 0 for a chord without one
    TuningAndCapo strings;          // what the open strings sound
};

// The chord tones of a root and formula of the vocabulary, spelled by the formula table, on
// strings tuned and capoed so.
ChordSpec ChordSpecFor(int root, int formula, const TuningAndCapo& strings = {});

// True when a voicing may be without the tone of this interval code.
bool MayLeaveOut(const ChordSpec& chord, int code);
// True when a voicing never sounds the tone of this interval code.
bool IsOmitted(const ChordSpec& chord, int code);
// A power chord: root and fifth only.
bool IsPowerChord(const ChordSpec& chord);
// A chord books voice on four neighbouring strings as readily as on five or six: one of four
// tones or more, or a diminished or augmented triad, whose doubled tones sound harsh across
// six strings.
bool IsFourStringChord(const ChordSpec& chord);

// MIDI note a column sounds at a fret above the capo; 0 when muted.
int NoteAt(const ChordSpec& chord, int column, int fret);
// Interval code of the chord tone a MIDI note plays; nothing when it is no chord tone.
std::optional<int> CodeOfNote(const ChordSpec& chord, int note);

int LowestFret(const Frets& frets);  // lowest fretted fret; 0 when nothing is fretted
int HighestFret(const Frets& frets); // highest fretted fret; 0 when nothing is fretted
// 1 when the shape fits the diagram's rows from the nut, else its lowest fretted fret.
int BaseFretOf(const Frets& frets);
// An open chord: open strings ringing beside fretted notes in first position.
bool IsOpenChord(const Frets& frets);
// Where the hand lies: 0 for an open chord, else the lowest fretted fret.
int PositionOf(const Frets& frets);
// The highest fret above the capo that the search and the book may use.
int HighestFretOnTheNeck(const ChordSpec& chord);

} // namespace fbs::fingerings
