#pragma once

// Naming the chord a strum sounds. The heard notes are folded into a chroma (how strongly each
// of the twelve pitch classes sounds, every octave together, harmonics already taken out), the
// pitch classes that sound clearly become a chord's notes over the lowest of them, and the
// chord namer reads those as every chord the program knows: so a heard chord is named as a
// shape with the same notes would be. A pitch class too weak to be sure of that leaves the
// notes no chord is made of is let go, the weakest first.

#include "core/hearing/HeardNotes.h"
#include "core/music/ChordNamer.h"

#include <array>
#include <vector>

namespace fbs {

using Chroma = std::array<double, 12>; // index 0 = C

Chroma ChromaOf(const std::vector<HeardNote>& notes);

struct HeardChord {
    std::vector<ChordReading> readings; // best first; none when no chord was heard
    double confidence = 0; // 0-1: the share of the chroma the readings' notes account for
};

// None when fewer than two pitch classes sound clearly or no chord is made of them.
HeardChord HearChord(const std::vector<HeardNote>& notes);

} // namespace fbs
