/*
 * Turns ChordEntry strings into 50-byte chart records and back, and builds or reads whole chart
 * documents made of a header record followed by one record per chord. Encoding and decoding both
 * pass through isWellFormedEntry. A record is therefore written only for an entry that passes it,
 * and a decoded entry is returned only when it would pass again on saving. ReadChartDocument and
 * WriteChartDocument work on bytes in memory. The two file readers load the whole file under the
 * size cap, turn read failures into RuntimeErrors, and then judge the header or read the chords.
 */
#include "core/chart/ChartFile.h"

#include "core/fingering/ChordState.h"
#include "core/fingering/HexDigits.h"
#include "core/music/Formulas.h"
#include "core/settings/FileIo.h"
#include "core/settings/ProgramVersion.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fbs {

namespace {

// The text field runs from offset 2 up to the alternative at 27, so it is 25 bytes wide;
// DecodeChartRecord reads all of it and splits off the code and the strings.
constexpr std::size_t kMainTextLength = 25;
// A shape part is nine digits 1-7, so at most 777777777, which fits the int32 it is stored as.
constexpr std::size_t kShapePartDigits = 9;
constexpr int kShapeParts = 4;
// Compared against the trimmed, upper-cased bytes 2-15 of a file's first line.
constexpr std::string_view kSignature = "FRETBOARDSMITH";
constexpr std::string_view kSiblingSignature = "STRINGWISE";

// Offsets of the record fields.
enum : std::size_t {
    // kShape plus four 4-byte parts ends at 50, the record size; bytes 0-27 hold text and bytes
    // 28-49 hold integers.
    kMark = 0,
    kRoot = 1,
    kMainText = 2,
    kAlternative = 27,
    kInversion = 28,
    kFlag = 30,
    kBaseFret = 32,
    kShape = 34,
};

// Writes the low `bytes` bytes of value little-endian, least significant first: 0x0102 in 2 bytes
// becomes 0x02, 0x01, and any higher bits are dropped.
void putInt(ChartRecordBytes& record, std::size_t offset, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        record[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reassembles little-endian bytes; a 2-byte field is sign-extended through int16, so 0xFFFF reads
// as -1 and fails the range checks instead of reading as 65535.
std::int32_t getInt(std::span<const std::uint8_t, kChartRecordSize> record, std::size_t offset,
                    int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(record[offset + i]) << (8 * i);
    if (bytes == 2)
        return static_cast<std::int16_t>(value);
    return static_cast<std::int32_t>(value);
}

// The caller keeps offset plus text length within the record; nothing is padded or cut here.
void putText(ChartRecordBytes& record, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), record.begin() + offset);
}

// Only spaces are removed; a text of nothing but spaces gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Upper-cases ASCII letters only; every other byte passes unchanged.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

// The leading decimal number of a text, 0 when there is none: how a stored number field is
// read when blanks or other characters follow it.
double leadingNumber(std::string_view text) {
    // Digits are taken, and a '.' only while it is the first dot of the whole text, so "1.2.3"
    // reads as 1.2; from_chars leaves value at 0 when the prefix is empty or only ".".
    std::size_t end = 0;
    while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) != 0 ||
                                 (text[end] == '.' && text.find('.') == end)))
        ++end;
    double value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    return value;
}

// A start at or past the end gives empty instead of letting substr throw std::out_of_range; a
// length reaching past the end is clipped by substr.
std::string_view cut(std::string_view text, std::size_t first, std::size_t length) {
    if (first >= text.size())
        return {};
    return text.substr(first, length);
}

// Exactly nine characters, each 1-7; a sign, a 0 digit or a shorter number fails, which the
// decoder relies on when it turns stored int32 values back into digits.
bool isShapePart(std::string_view digits) {
    return digits.size() == kShapePartDigits &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '1' && c <= '7'; });
}

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

// Only upper-case hex digits count, so a lower-case 'c' fails where 'C' is value 12.
bool isHexDigitOf(char c, int low, int high) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    return hex && inRange(HexDigitValue(c), low, high);
}

// The strings a chord record's text field names after its FormulaCode: none for a library
// chord, whose field is blank there.
bool stringsMatchFormula(int formula, std::string_view stringsText) {
    // A blank field is right only for a library chord on default TuningAndCapo strings. A filled
    // one must parse and must name a chord that is no library chord on those strings, so each
    // chord has a single spelling.
    if (stringsText.empty())
        return IsLibraryChord(formula, {});
    const std::optional<TuningAndCapo> strings = ReadTuningText(stringsText);
    return strings && !IsLibraryChord(formula, *strings);
}

// Fields of a ChordEntry, 0-based: 15 root, 16-17 code, 18 alternative, 19 inversion,
// 20 flag, 21 base fret, 22-57 the four shape parts, then the strings of any other chord.
bool isWellFormedEntry(std::string_view entry) {
    // The length check comes first so that the fixed indexes below stay inside the entry.
    if (entry.size() < kChordEntryLength)
        return false;
    const int formula = VocabularyCodeToNumber(entry.substr(16, 2));
    if (!stringsMatchFormula(formula, EntryStringsText(entry)))
        return false;
    // Root 1..kRootCount and alternative 1..kMaxAlternatives as hex digits, inversion 0-6 and flag
    // 0-1 as decimal digits, and base fret as hex 1-F, that is 1-15.
    if (!isHexDigitOf(entry[15], 1, kRootCount) || !isHexDigitOf(entry[18], 1, kMaxAlternatives) ||
        !inRange(entry[19] - '0', 0, 6) || !inRange(entry[20] - '0', 0, 1) ||
        !isHexDigitOf(entry[21], 1, 15))
        return false;
    for (int part = 0; part < kShapeParts; ++part) {
        if (!isShapePart(entry.substr(22 + part * kShapePartDigits, kShapePartDigits)))
            return false;
    }
    return true;
}

// Pads with blanks to at least width and never shortens a longer text.
std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// What reading a file gave instead of its bytes, if anything.
std::optional<RuntimeError> readFailure(const FileContents& file) {
    // A missing file is reported as not found; otherwise the read's own error, which may be none,
    // is returned.
    if (file.missing)
        return errors::fileNotFound();
    return file.error;
}

} // namespace

ChartRecordBytes ChartHeaderRecord() {
    // Bytes 0-27 are blanks, with the program name from offset 2 and the version text from offset
    // 22, where CheckChartHeader looks for them; bytes 28-49 stay zero. With major 2 and minor 5
    // the version text is "2.5".
    ChartRecordBytes record{};
    std::fill(record.begin(), record.begin() + kInversion, ' ');
    putText(record, kMainText, std::string(ProgramName));
    const std::string version = std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
    putText(record, kMainText + 20, version);
    return record;
}

std::optional<ChartRecordBytes> EncodeChartRecord(std::string_view entry) {
    // The entry is refused before the record is touched, so a returned record always comes from a
    // checked entry.
    if (!isWellFormedEntry(entry))
        return std::nullopt;
    ChartRecordBytes record{};
    std::fill(record.begin(), record.begin() + kInversion, ' ');
    record[kMark] = 'S';
    record[kRoot] = static_cast<std::uint8_t>(entry[15]);
    putText(record, kMainText, entry.substr(16, 2));
    // The strings text, when present, goes at offset 5, after the two-character code and one
    // blank.
    if (const std::string_view strings = EntryStringsText(entry); !strings.empty())
        putText(record, kMainText + 3, strings);
    record[kAlternative] = static_cast<std::uint8_t>(entry[18]);
    // Digit characters become integers: inversion '3' is stored as 3, and base fret 'C' as 12
    // (bytes 0x0C, 0x00).
    putInt(record, kInversion, static_cast<std::uint32_t>(entry[19] - '0'), 2);
    putInt(record, kFlag, static_cast<std::uint32_t>(entry[20] - '0'), 2);
    putInt(record, kBaseFret, static_cast<std::uint32_t>(HexDigitValue(entry[21])), 2);
    for (int part = 0; part < kShapeParts; ++part) {
        const std::string digits(entry.substr(22 + part * kShapePartDigits, kShapePartDigits));
        // Each nine-digit part is parsed by stoul and stored as one little-endian int32 at 34, 38,
        // 42 and 46.
        putInt(record, kShape + 4 * part, static_cast<std::uint32_t>(std::stoul(digits)), 4);
    }
    return record;
}

std::optional<std::string> DecodeChartRecord(std::span<const std::uint8_t, kChartRecordSize> record,
                                             std::string* problem) {
    const auto text = [&](std::size_t offset, std::size_t length) {
        return std::string(record.begin() + offset, record.begin() + offset + length);
    };
    const char root = static_cast<char>(record[kRoot]);
    // The FormulaCode, and after a blank the strings of a chord that is no library chord.
    const std::string mainText(trimmed(text(kMainText, kMainTextLength)));
    // The code is the text up to the first blank. With no blank it is the whole text, and
    // stringsText stays empty because cut starts past its end. "AG D2A2D3G3A3D4:0" gives code "AG"
    // and strings "D2A2D3G3A3D4:0".
    const std::string code = mainText.substr(0, mainText.find(' '));
    const std::string stringsText(trimmed(cut(mainText, code.size(), kMainTextLength)));
    const char alternative = static_cast<char>(record[kAlternative]);
    const int formula = VocabularyCodeToNumber(code);
    const int inversion = getInt(record, kInversion, 2);
    const int flag = getInt(record, kFlag, 2);
    const int baseFret = getInt(record, kBaseFret, 2);
    // A code that is not two characters or that maps to 0 rejects the record, as does any number
    // out of range; a negative int16 fails here too.
    if (code.size() != 2 || formula == 0 || !isHexDigitOf(root, 1, kRootCount) ||
        !isHexDigitOf(alternative, 1, kMaxAlternatives) || !inRange(inversion, 0, 6) ||
        !inRange(flag, 0, 1) || !inRange(baseFret, 1, 15))
        return std::nullopt;
    // Each number is checked as itself before it joins the entry: a field of the wrong width
    // would shift the fields after it, and the entry could then look well formed while holding
    // other values than the record.
    std::string shape;
    for (int part = 0; part < kShapeParts; ++part) {
        const std::string digits = std::to_string(getInt(record, kShape + 4 * part, 4));
        if (!isShapePart(digits))
            return std::nullopt;
        shape += digits;
    }
    // A blank strings field stands for default TuningAndCapo; ReadTuningText fills problem when a
    // written text cannot be read.
    std::optional<TuningAndCapo> strings = TuningAndCapo{};
    if (!stringsText.empty())
        strings = ReadTuningText(stringsText, problem);
    if (!strings)
        return std::nullopt;

    std::string entry = padded(
        ListName(HexDigitValue(root), flag, formula, HexDigitValue(alternative)), kListNameWidth);
    entry += root;
    entry += code;
    entry += alternative;
    entry += std::to_string(inversion);
    entry += std::to_string(flag);
    entry += HexDigit(baseFret);
    entry += shape;
    // Strings are appended only for a chord that is no library chord, the same rule
    // stringsMatchFormula applies.
    if (!IsLibraryChord(formula, *strings))
        entry += WriteTuningText(*strings);
    // The rebuilt entry must pass the encoder's own check, so whatever is returned can be saved
    // again.
    if (!isWellFormedEntry(entry))
        return std::nullopt;
    return entry;
}

std::string_view FirstLine(std::string_view bytes) {
    // When neither break is found, both finds give npos and substr keeps the whole text.
    return bytes.substr(0, std::min(bytes.find('\r'), bytes.find('\n')));
}

HeaderCheck CheckChartHeader(std::string_view firstLine) {
    const std::string signature = upper(trimmed(cut(firstLine, 2, 14)));
    const std::string version(trimmed(cut(firstLine, 22, 5)));
    // The sibling signature is tested first and needs no version check; only the program's own
    // signature is compared by version.
    if (signature == kSiblingSignature)
        return {HeaderVerdict::Sibling, version};
    if (signature != kSignature)
        return {HeaderVerdict::NotChart, version};
    const std::string own = std::to_string(VersionMajor) + "." + std::to_string(VersionMinor);
    // Versions compare by leading number alone: a file "3.0" against an own "2.5" gives 3 > 2.5
    // and TooNew.
    if (leadingNumber(version) > leadingNumber(own))
        return {HeaderVerdict::TooNew, version};
    return {HeaderVerdict::Valid, version};
}

std::optional<std::string> WriteChartDocument(const std::vector<std::string>& entries) {
    const ChartRecordBytes header = ChartHeaderRecord();
    std::string bytes(header.begin(), header.end());
    for (const std::string& entry : entries) {
        const auto record = EncodeChartRecord(entry);
        // One entry that fails to encode drops the whole document rather than writing part of it.
        if (!record)
            return std::nullopt;
        bytes.append(record->begin(), record->end());
    }
    return bytes;
}

ChartRead ReadChartDocument(std::string_view bytes) {
    // The record count is the length in records rounded to the nearest whole number (a half
    // to the even neighbour); a count that reaches past the data is reported, not read.
    const double exact = static_cast<double>(bytes.size()) / kChartRecordSize;
    // 124 bytes give 2.48 and 2 records, and the 24-byte tail is ignored. 125 bytes give 2.5,
    // which rounds to the even 2. 126 bytes give 2.52 and 3 records, which need 150 bytes, so
    // pastEnd is set. An empty file gives 0 and is pastEnd too.
    const auto count = static_cast<std::size_t>(std::nearbyint(exact));
    ChartRead read;
    if (count * kChartRecordSize > bytes.size() || count == 0) {
        read.ok = false;
        read.pastEnd = true;
        return read;
    }
    // Record 0 is the header and is not decoded here; the first chord record, n = 1, is reported
    // to the user as record 2.
    for (std::size_t n = 1; n < count; ++n) {
        const auto* first =
            reinterpret_cast<const std::uint8_t*>(bytes.data()) + n * kChartRecordSize;
        std::string problem;
        const auto entry = DecodeChartRecord(
            std::span<const std::uint8_t, kChartRecordSize>(first, kChartRecordSize), &problem);
        if (!entry) {
            // Any bad record clears what was read so far, so a caller never gets part of a
            // document.
            read.ok = false;
            read.entries.clear();
            if (!problem.empty())
                read.problem = "record " + std::to_string(n + 1) + ": " + problem;
            return read;
        }
        read.entries.push_back(*entry);
    }
    return read;
}

ChartFileHeader readChartFileHeader(const std::filesystem::path& path) {
    const FileContents file = ReadWholeFile(path, kMaxChartFileBytes);
    std::optional<RuntimeError> failure = readFailure(file);
    // An empty file has no header to judge and is reported as input past end, the same error
    // readChartFileEntries gives it through ReadChartDocument.
    if (!failure && file.bytes.empty())
        failure = errors::inputPastEnd();
    if (failure)
        return {failure, {}};
    return {std::nullopt, CheckChartHeader(FirstLine(file.bytes))};
}

ChartFileEntries readChartFileEntries(const std::filesystem::path& path) {
    const FileContents file = ReadWholeFile(path, kMaxChartFileBytes);
    if (const std::optional<RuntimeError> failure = readFailure(file))
        return {failure, {}, {}};
    // A file of exactly kMaxChartFileBytes, 56525 bytes, is 1130.5 records and rounds to 1130: the
    // header and 1129 chords.
    ChartRead read = ReadChartDocument(file.bytes);
    if (!read.ok)
        return {read.pastEnd ? errors::inputPastEnd() : errors::invalidFileFormat(),
                {},
                std::move(read.problem)};
    return {std::nullopt, std::move(read.entries), {}};
}

} // namespace fbs
