#pragma once

// The fingering library on disk and loading the current chord's alternatives from it.
//
// CHORDS.DAT: 26-byte records numbered from 1, no header: FormulaCode (2 characters), root
// (one hex digit), base fret (one hex digit), four little-endian int32, three int16. A
// ChordShape's characters 2-49 are the decimal texts of the seven integers joined; the
// encoder splits them 9, 9, 9, 9, 4, 4, 4 digits.
// Index.dat: 84 little-endian int16, integer k is the first record of formula k/12 + 1,
// root k%12 + 1.
//
// How damaged files are met (none of them crash or read past the data):
// - A library file that does not exist is reported as missing; one that exists but cannot
//   be read (no permission, a folder) is a RuntimeError (70, 75, ...).
// - Index.dat shorter than 168 bytes: error 62 "Input past end of file" at start-up; bytes
//   after the 168th are ignored.
// - An index entry outside CHORDS.DAT (below 1 or past the last record): no alternatives.
// - CHORDS.DAT whose length is not a multiple of 26: only whole records are read. Counting
//   records to the nearest whole number would take in a tail of more than half a record;
//   that record is treated as past the end instead of being read short.
// - A non-hex root or base-fret byte reads as 0 (the root then matches no chord, the shape
//   gets base fret "0"). The integers are read as their values; a negative one, or digits
//   that do not make a 49-character shape, make the record damaged. A record whose shape is
//   no Fingering (Fingering::problem) stops loading with DamagedRecord, keeping the
//   alternatives before it.
// - A 16th record for one root and formula is ignored: the first 15, nearest the nut, load.
// - A FormulaCode not in the formula table on any record read stops loading with
//   UnknownFormulaCode; the caller shows "Error converting FormulaCode to integer!" and ends
//   the program, as for any data file it cannot trust.

#include "core/fingering/ChordState.h"
#include "core/settings/RuntimeError.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fbs {

inline constexpr std::size_t kChordRecordSize = 26;
inline constexpr std::size_t kChordIndexSize = 168;

struct ChordRecord {
    std::string formulaCode; // two characters
    int root = 0;            // 1-12; 0 when the stored digit is not hexadecimal
    std::string shape;       // 49 characters; empty when the record is damaged
};

using ChordRecordBytes = std::array<std::uint8_t, kChordRecordSize>;
using ChordIndexBytes = std::array<std::uint8_t, kChordIndexSize>;

// The record, or nothing when it cannot be stored faithfully: an unknown FormulaCode, a
// root outside 1-12, or a shape with a Fingering::problem. The reason goes to `refusal`.
std::optional<ChordRecordBytes> EncodeChordRecord(const ChordRecord& record,
                                                  std::string* refusal = nullptr);
ChordRecord DecodeChordRecord(std::span<const std::uint8_t, kChordRecordSize> bytes);

ChordIndexBytes EncodeChordIndex(const ChordIndexTable& index);
// Nothing when fewer than 168 bytes are given.
std::optional<ChordIndexTable> DecodeChordIndex(std::span<const std::uint8_t> bytes);

enum class LibraryFile { IndexDat, ChordsDat };
// "Index.dat" or "CHORDS.DAT", for the caller's "Can't find ... in" message.
std::string_view LibraryFileName(LibraryFile file);

struct IndexLoad {
    ChordIndexTable index;
    std::optional<LibraryFile> missing; // Index.dat is checked first
    std::optional<RuntimeError> error;  // any other failure to read Index.dat
};
// Start-up: checks that both files exist in `folder`, then reads Index.dat.
IndexLoad LoadChordIndex(const std::filesystem::path& folder);

enum class AlternativesStatus { Loaded, UnknownFormulaCode, DamagedRecord, ReadError };

struct AlternativesLoad {
    AlternativesStatus status = AlternativesStatus::Loaded;
    int recordNumber = 0; // the offending record for UnknownFormulaCode and DamagedRecord
    RuntimeError error;   // for ReadError
};
// Replaces state.Alternatives with the records of CurrentRoot and CurrentFormula, starting
// at the indexed record and stopping at the first record of another chord, the end of the
// data or the 15th alternative.
AlternativesLoad LoadAlternatives(ChordState& state, std::span<const std::uint8_t> chordsDat);
// The same over CHORDS.DAT in `folder` for a library chord (IsLibraryChord); a failure to read
// it is a ReadError with no alternatives. Any other chord, or the same formulas on other strings,
// takes the fingerings the search finds for the chord's tuning and capo (ComputeFingerings).
AlternativesLoad LoadAlternatives(ChordState& state, const std::filesystem::path& folder);

} // namespace fbs
