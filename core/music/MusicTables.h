#pragma once

// The fixed music tables every chord text is spelled from: how a root is written, the
// interval table that spells any degree above any written root, the major scales, inversion
// names, position numerals, string marks and the open strings. Notes are named by table
// look-up, never by arithmetic on pitch classes, so that Bb minor 7 reads Bb Db F Ab and
// A# minor 7 reads A# C# E# G#.
//
// Indexes are 1-based, as the settings, the library and the .gcc files store them: root 1-12
// counted in semitones up from A, accidental flag 0 (flat name) or 1 (sharp name), interval code
// 10-31, inversion 0-6, base fret 1-15, string-mark code 1-7, string 1 (high E) to 6 (low E). An
// index outside its range gets an empty text (or note 0), so a number read from a damaged file
// never reaches past a table.

#include <array>
#include <string>
#include <string_view>

namespace fbs {

inline constexpr int kRootCount = 12;
inline constexpr int kStringCount = 6;
inline constexpr int kFirstIntervalCode = 10; // the blank row: a string that sounds nothing
inline constexpr int kRootIntervalCode = 11;  // the "  R" row, searched to find a root's column
// Codes 10-30 are the degrees the seven formulas of the library were written with; 31 (#9) came
// with the wider chord vocabulary and sits after them, so that none of those codes moved.
inline constexpr int kLastIntervalCode = 31;
inline constexpr int kIntervalCodeCount = kLastIntervalCode - kFirstIntervalCode + 1;
inline constexpr std::size_t kIntervalRowLength = 54; // 3-character label + 17 cells of 3

// Every table in its fixed-width form. Storage is 0-based; read it through the accessors
// below, which take the stored 1-based indexes.
struct MusicTables {
    std::array<std::array<std::string, 2>, kRootCount> noteNames;   // [root - 1][flag]
    std::array<std::string, kIntervalCodeCount> intervalRows;       // [code - 10]
    std::array<std::array<std::string, kRootCount>, 2> majorScales; // [flag][root - 1]
    std::array<std::string, 7> inversionNames;                      // [inversion]
    std::array<std::string, 15> positionNumerals;                   // [base fret - 1]
    std::array<std::string, 7> stringMarks;                         // [mark code - 1]
    std::array<std::string, kStringCount> openStringNames;          // [string - 1]
    std::array<int, kStringCount> openStringNotes;                  // [string - 1]
};

// Lays the tables out from their note lists. The accessors share one copy, built on first
// use, so start-up need not call this; it is public so that the layout can be checked.
MusicTables BuildMusicTables();

// Two characters: "A ", "Bb", "A#", ...
std::string_view NoteNames(int root, int flag);
// The whole 54-character row of an interval code; characters 1-3 are the degree label.
std::string_view IntervalTable(int code);
// The three-character degree label of an interval code ("  R", " b3", "bb7").
std::string_view DegreeLabel(int code);
// Seven notes of three characters each (21 characters).
std::string_view MajorScaleTable(int flag, int root);
std::string_view InversionNames(int inversion);
// Right-aligned in four characters; base fret 1 is four blanks.
std::string_view PositionNumerals(int baseFret);
// "1"-"4" finger, " " nothing, "x" not played, "o" open.
std::string_view StringMarks(int markCode);
std::string_view OpenStringNames(int string);
// MIDI note number of the open string in standard tuning.
int OpenStringNote(int string);

// True for the roots written differently with flag 0 and 1 (2, 5, 7, 10, 12): only these
// offer the enharmonic swap.
bool HasTwoNames(int root);
// Character position (4, 7, ..., 52) of the written root's cell in every interval row,
// found by searching the "  R" row for NoteNames(root, flag); 0 for an invalid root.
int RootColumn(int root, int flag);
// The three-character cell of a code's row in the written root's column ("C##", "D  ").
std::string_view SpellDegree(int root, int flag, int code);

} // namespace fbs
