/*
 * Packs and unpacks the chord library's binary records and index, and loads a chord's alternatives
 * from them. A record keeps its formula code, root and base fret as characters, then the remaining
 * shape digits as little-endian integers laid out by kFields; EncodeChordRecord and
 * DecodeChordRecord convert between that and the shape text. The index holds one 16-bit
 * first-record number per formula and root. LoadChordIndex checks that both files exist and
 * decodes the index, and LoadAlternatives then walks the records from that number while they stay
 * on the same chord, or computes fingerings for chords outside the library.
 */
#include "core/fingering/ChordLibrary.h"

#include "core/fingering/ComputedFingerings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace fbs {

namespace {

// Where each integer of a record lies, and which digits of the shape it carries.
struct Field {
    std::size_t offset; // in the record
    std::size_t size;   // bytes: 4 or 2
    std::size_t first;  // 0-based position of its digits in the shape
    std::size_t digits;
};

// Shape positions 1-36 go into four 32-bit fields of nine digits each and positions 37-48 into
// three 16-bit fields of four digits. 999,999,999 fits an int32 and 9,999 an int16, so no group
// overflows.
constexpr std::array<Field, 7> kFields = {{{4, 4, 1, 9},
                                           {8, 4, 10, 9},
                                           {12, 4, 19, 9},
                                           {16, 4, 28, 9},
                                           {20, 2, 37, 4},
                                           {22, 2, 41, 4},
                                           {24, 2, 45, 4}}};

constexpr std::size_t kRootByte = 2;
constexpr std::size_t kBaseFretByte = 3;

std::int32_t ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset,
                              std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    }
    // Two-byte fields are sign-extended through int16, so the bytes FF FF read as -1.
    return size == 2 ? static_cast<std::int16_t>(value) : static_cast<std::int32_t>(value);
}

void WriteLittleEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t size,
                       std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A null `refusal` lets a caller skip the reason.
void Refuse(std::string* refusal, std::string reason) {
    if (refusal != nullptr) {
        *refusal = std::move(reason);
    }
}

// Any errno outside the cases listed maps to the general file access error.
RuntimeError ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return errors::fileNotFound();
    case ENOTDIR:
        return errors::pathNotFound();
    case EACCES:
    case EPERM:
        return errors::permissionDenied();
    case EIO:
        return errors::deviceIo();
    default:
        return errors::pathFileAccess();
    }
}

struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::optional<RuntimeError> error;
};

FileBytes ReadFileBytes(const std::filesystem::path& path) {
    // The unique_ptr closes the file on every return; when fopen fails it stays empty and fclose
    // is not called.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return {{}, ErrorFromErrno(errno)};
    }
    FileBytes result;
    std::array<std::uint8_t, 4096> chunk;
    // fread returns 0 both at end of file and on error, and ferror then tells the two apart; bytes
    // read before an error are returned along with it.
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        result.bytes.insert(result.bytes.end(), chunk.begin(), chunk.begin() + got);
    }
    if (std::ferror(file.get())) {
        result.error = ErrorFromErrno(errno);
    }
    return result;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ignored;
    // The error_code overload makes a path that cannot be checked count as absent instead of
    // throwing.
    return std::filesystem::exists(path, ignored);
}

} // namespace

std::optional<ChordRecordBytes> EncodeChordRecord(const ChordRecord& record, std::string* refusal) {
    if (FormulaCodeToNumber(record.formulaCode) == 0) {
        Refuse(refusal, "unknown FormulaCode \"" + record.formulaCode + "\"");
        return std::nullopt;
    }
    if (record.root < 1 || record.root > kRootCount) {
        Refuse(refusal, "root " + std::to_string(record.root) + " is not 1-12");
        return std::nullopt;
    }
    // The shape's digit ranges also keep each group free of a leading 0, so every group is
    // a number its integer holds and writes back as the same digits.
    if (std::string problem = Fingering::problem(record.shape); !problem.empty()) {
        Refuse(refusal, problem);
        return std::nullopt;
    }
    ChordRecordBytes bytes{};
    // Bytes 0 and 1 hold the formula code's first two characters, and byte 2 holds the root as one
    // hex digit.
    bytes[0] = static_cast<std::uint8_t>(record.formulaCode[0]);
    bytes[1] = static_cast<std::uint8_t>(record.formulaCode[1]);
    bytes[kRootByte] = static_cast<std::uint8_t>(HexDigit(record.root));
    bytes[kBaseFretByte] = static_cast<std::uint8_t>(record.shape[0]);
    for (const Field& field : kFields) {
        const char* digits = record.shape.data() + field.first;
        std::int32_t value = 0;
        std::from_chars(digits, digits + field.digits, value);
        WriteLittleEndian(bytes, field.offset, field.size, value);
    }
    return bytes;
}

ChordRecord DecodeChordRecord(std::span<const std::uint8_t, kChordRecordSize> bytes) {
    ChordRecord record;
    record.formulaCode = {static_cast<char>(bytes[0]), static_cast<char>(bytes[1])};
    record.root = HexDigitValue(static_cast<char>(bytes[kRootByte]));
    std::string shape(1, HexDigit(HexDigitValue(static_cast<char>(bytes[kBaseFretByte]))));
    for (const Field& field : kFields) {
        const std::int32_t value = ReadLittleEndian(bytes, field.offset, field.size);
        // A negative field stops decoding and leaves the shape unset.
        if (value < 0) {
            return record;
        }
        shape += std::to_string(value);
    }
    // The shape is kept only at full length: a four-digit group stored as 12 instead of 0012
    // shortens the text and leaves the shape unset.
    if (shape.size() == kChordShapeLength) {
        record.shape = std::move(shape);
    }
    return record;
}

ChordIndexBytes EncodeChordIndex(const ChordIndexTable& index) {
    ChordIndexBytes bytes{};
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            // Entries run formula by formula, with kRootCount roots each: formula 1 root 2 is
            // entry 1 at bytes 2-3.
            const std::size_t k = (formula - 1) * kRootCount + (root - 1);
            WriteLittleEndian(bytes, 2 * k, 2, index.FirstRecord(root, formula));
        }
    }
    return bytes;
}

std::optional<ChordIndexTable> DecodeChordIndex(std::span<const std::uint8_t> bytes) {
    // Bytes past kChordIndexSize are ignored; fewer bytes than that refuse the whole index.
    if (bytes.size() < kChordIndexSize) {
        return std::nullopt;
    }
    ChordIndexTable index;
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            const std::size_t k = (formula - 1) * kRootCount + (root - 1);
            // The table is indexed [root][formula], the other way round from the file's order.
            index.first[root - 1][formula - 1] =
                static_cast<std::int16_t>(ReadLittleEndian(bytes, 2 * k, 2));
        }
    }
    return index;
}

std::string_view LibraryFileName(LibraryFile file) {
    return file == LibraryFile::IndexDat ? "Index.dat" : "CHORDS.DAT";
}

IndexLoad LoadChordIndex(const std::filesystem::path& folder) {
    IndexLoad load;
    for (LibraryFile file : {LibraryFile::IndexDat, LibraryFile::ChordsDat}) {
        // Index.dat is checked first, so when both files are absent it is the one reported
        // missing.
        if (!FileExists(folder / LibraryFileName(file))) {
            load.missing = file;
            return load;
        }
    }
    FileBytes file = ReadFileBytes(folder / LibraryFileName(LibraryFile::IndexDat));
    if (file.error) {
        load.error = file.error;
    } else if (auto index = DecodeChordIndex(file.bytes)) {
        load.index = *index;
    } else {
        // A readable Index.dat that is too short counts as reading past its end.
        load.error = errors::inputPastEnd();
    }
    return load;
}

AlternativesLoad LoadAlternatives(ChordState& state, std::span<const std::uint8_t> chordsDat) {
    state.Alternatives.clear();
    // Whole records only: a short tail is past the end, never read half-filled.
    const int records = static_cast<int>(chordsDat.size() / kChordRecordSize);
    const int start = state.ChordIndex.FirstRecord(state.CurrentRoot, state.CurrentFormula);
    // FirstRecord is 1-based; below 1 the chord has no records, which gives no alternatives and no
    // error.
    if (start < 1) {
        return {};
    }
    // Record n starts at byte (n - 1) * kChordRecordSize; reading stops at the first record of
    // another formula or root, or at kMaxAlternatives.
    for (int n = start; n <= records && state.AlternativeCount() < kMaxAlternatives; ++n) {
        const ChordRecord record = DecodeChordRecord(
            chordsDat.subspan((n - 1) * kChordRecordSize).first<kChordRecordSize>());
        const int formula = FormulaCodeToNumber(record.formulaCode);
        if (formula == 0) {
            // An error returns with the number of the bad record, and the alternatives read before
            // it stay in the state.
            return {AlternativesStatus::UnknownFormulaCode, n, {}};
        }
        if (formula != state.CurrentFormula || record.root != state.CurrentRoot) {
            break;
        }
        const std::optional<Fingering> fingering = Fingering::parse(record.shape);
        if (!fingering) {
            return {AlternativesStatus::DamagedRecord, n, {}};
        }
        state.Alternatives.push_back(*fingering);
    }
    return {};
}

AlternativesLoad LoadAlternatives(ChordState& state, const std::filesystem::path& folder) {
    // Chords outside the library for this formula and strings are computed, so no file is read and
    // no error comes back.
    if (!IsLibraryChord(state.CurrentFormula, state.Strings)) {
        state.Alternatives =
            ComputeFingerings(state.CurrentRoot, state.CurrentFormula, state.Strings);
        return {};
    }
    FileBytes file = ReadFileBytes(folder / LibraryFileName(LibraryFile::ChordsDat));
    if (file.error) {
        state.Alternatives.clear();
        // A read failure clears the alternatives and reports record 0, since no record was
        // reached.
        return {AlternativesStatus::ReadError, 0, *file.error};
    }
    return LoadAlternatives(state, file.bytes);
}

} // namespace fbs
