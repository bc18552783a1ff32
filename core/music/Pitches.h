#pragma once

// Pitch classes of written notes and of interval codes, for the places that must compare what
// strings sound with what a chord is written as: the fingering search, typed tunings and chord
// symbols. Spelling still comes from the tables (MusicTables.h); this only reads it back.

#include <optional>
#include <string_view>

namespace fbs {

inline constexpr int kPitchClasses = 12;

// 0-11 for any number of semitones, negative ones included.
int WrapPitchClass(int semitones);
// Pitch class (0 = C) of a written note such as "F##" or "Bb " (a capital letter, then any
// sharps, flats and trailing blanks); nothing when it is no note.
std::optional<int> PitchClassOfNote(std::string_view note);
// Semitones above the root of an interval code, read from the interval table's A column.
int SemitonesOfCode(int code);

} // namespace fbs
