#pragma once

// The chord-chart document on disk (.gcc): fixed 50-byte records, no other framing. Record 1
// is the header (the program's signature and version), each further record one chord.
//
//   offset size  header                 chord record
//   0      1     blank                  "S"
//   1      1     blank                  root, one hex digit "1"-"C"
//   2      25    signature + version    FormulaCode, then 23 blanks (or the strings, below)
//   27     1     blank                  alternative, one hex digit "1"-"F"
//   28     2     0                      inversion (int16)
//   30     2     0                      accidental flag (int16)
//   32     2     0                      base fret (int16)
//   34     4x4   0                      the four 9-digit shape parts (int32)
//
// Integers are little-endian. The readers check every field: a record that could not have
// been written by the program (an unknown FormulaCode, a root outside 1-C, a shape part that
// is not nine digits 1-7, ...) makes the whole document unreadable rather than half-shown.
//
// The strings of a chord. A chord of the seven formulas in standard tuning without a capo (the
// only chords older versions write) keeps its text field as above: FormulaCode and 23 blanks,
// which read as standard tuning without a capo. Any other chord (a formula after the seventh,
// another tuning, a capo) keeps its tuning and capo in those blanks: the FormulaCode, one
// blank, then the text of WriteTuningText (Tuning.h), padded with blanks:
//
//   "CG E2A2D3G3B3E4:0       "   sus2 (formula 14) in standard tuning without a capo
//   "AG D2A2D3G3A3D4:0       "   minor in DADGAD without a capo
//   "AA E2A2D3G3B3E4:3       "   major in standard tuning with the capo at the third fret
//
// each open string's note and octave from string 6 to string 1, then ':' and the capo (0-12).
// Older versions refuse such a record (its text is no FormulaCode) instead of misreading it. A
// strings text that WriteTuningText would not have written makes the document unreadable, and
// the reader says which record and which text.

#include "core/settings/RuntimeError.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

inline constexpr std::size_t kChartRecordSize = 50;
// The most chords a document takes; enforced when a chord is added.
inline constexpr int kMaxDocumentChords = 1129;
// The most a chord-chart file may hold to be read: the header, the most chords a document
// takes, and a tail too short to count as one more record. Anything larger is no document the
// program wrote and is refused before it is read.
inline constexpr std::size_t kMaxChartFileBytes =
    (kMaxDocumentChords + 1) * kChartRecordSize + kChartRecordSize / 2;

using ChartRecordBytes = std::array<std::uint8_t, kChartRecordSize>;

ChartRecordBytes ChartHeaderRecord();

// A 58-character ChordEntry as its record; nothing when the entry is not well formed.
std::optional<ChartRecordBytes> EncodeChartRecord(std::string_view entry);
// The ChordEntry of a chord record, its list name rebuilt from the tables; nothing when a
// field is impossible. A strings text that cannot be read is described in `problem`.
std::optional<std::string> DecodeChartRecord(std::span<const std::uint8_t, kChartRecordSize> record,
                                             std::string* problem = nullptr);

enum class HeaderVerdict { Valid, Sibling, TooNew, NotChart };
struct HeaderCheck {
    HeaderVerdict verdict = HeaderVerdict::NotChart;
    std::string version; // the file's version text, blanks removed
};
// Judges a file by its first line (the bytes up to the first line break).
HeaderCheck CheckChartHeader(std::string_view firstLine);
// The text up to the first carriage return or line feed.
std::string_view FirstLine(std::string_view bytes);

// The whole file for these entries; nothing when one of them is not well formed.
std::optional<std::string> WriteChartDocument(const std::vector<std::string>& entries);

struct ChartRead {
    std::vector<std::string> entries;
    bool ok = true;
    bool pastEnd = false; // the record count reaches into bytes the file does not have
    std::string problem;  // which record's strings text cannot be read, and why
};
// The entries of a whole file, in file order. A file of only the header holds none.
ChartRead ReadChartDocument(std::string_view bytes);

// Opening a document file takes two readings of it. The first judges its header; `failure`
// when the file cannot be read or is empty, and then the header is not judged.
struct ChartFileHeader {
    std::optional<RuntimeError> failure;
    HeaderCheck check;
};
ChartFileHeader readChartFileHeader(const std::filesystem::path& path);

// The second reads its chords, in file order; `failure` when the file cannot be read, a record
// is damaged (invalid file format) or the record count reaches past the end.
struct ChartFileEntries {
    std::optional<RuntimeError> failure;
    std::vector<std::string> entries;
    std::string problem; // as ChartRead's, with an invalid file format
};
ChartFileEntries readChartFileEntries(const std::filesystem::path& path);

} // namespace fbs
