#pragma once

// ChordPro songs, the plain-text format guitarists keep songs in: lyrics with chords in square
// brackets before the syllable they fall on ("[Am]Is this the [G]way"), directives in braces
// ("{title: ...}"), comment lines starting with #. A chord's fingering is given by
//
//   {define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}
//
// (or {chord: ...}): the frets of strings 6 to 1 counted from the base fret, 1 being the
// base fret's own row, 0 an open string and x (or N, -) one not played; the fingers 1-4, 0
// where none. The reader takes the bytes as UTF-8, or as Latin-1 when they are no UTF-8, and
// never refuses a song: what it cannot use becomes a warning with its line number.

#include "core/fingering/Fretboard.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

struct ChordProWarning {
    int line = 0; // counted from 1
    std::string text;

    bool operator==(const ChordProWarning&) const = default;
};

// A chord in brackets, as written.
struct ChordProUse {
    std::string name;
    int line = 0;
};

// A {define} or {chord} directive with its frets.
struct ChordProDefinition {
    std::string name;
    int line = 0;
    fingerings::Frets frets{}; // from the nut: kMuted, kOpen or the fret
    // Finger of each string, 0 where none; nothing when the song gives none.
    std::optional<std::array<int, kStringCount>> fingers;
};

struct ChordProSong {
    std::vector<ChordProUse> chords; // in the order the song uses them, repeats included
    std::vector<ChordProDefinition> definitions;
    std::vector<ChordProWarning> warnings; // what was read past, and why
};

ChordProSong ReadChordProSong(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are UTF-8 already (a byte-order mark removed),
// otherwise read as Latin-1.
std::string ChordProText(std::string_view bytes);

// One {define} line, without its line break: the frets from `baseFret` (1 = its row).
std::string ChordProDefineLine(const std::string& name, int baseFret,
                               const fingerings::Frets& frets,
                               const std::array<int, kStringCount>& fingers);

} // namespace fbs
