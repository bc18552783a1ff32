/*
 * Tests the chord library: the fixed-size record holding a formula code, root and shape, the index
 * table of each chord's first record, LoadAlternatives reading one chord's run into a ChordState,
 * and the folder layer over Index.dat and CHORDS.DAT. The fixtures build CHORDS.DAT in memory from
 * encoded records, so the tests can damage single bytes and check where loading stops.
 */
#include "core/fingering/ChordLibrary.h"

#include "tests/support/ShapeFixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace fbs {
namespace {

using test::kBarreAt5;
using test::kBarreF;
using test::kOpenA;
using test::kOpenC;
using test::Typed;
using Bytes = std::vector<std::uint8_t>;

// Fails the current test with the encoder's reason when a record is refused, then returns a
// default ChordRecordBytes so the caller can carry on.
ChordRecordBytes Encode(const std::string& code, int root, const std::string& shape) {
    std::string refusal;
    const auto bytes = EncodeChordRecord({code, root, shape}, &refusal);
    EXPECT_TRUE(bytes) << refusal;
    return bytes.value_or(ChordRecordBytes{});
}

void Append(Bytes& file, const ChordRecordBytes& record) {
    file.insert(file.end(), record.begin(), record.end());
}

TEST(ChordRecord, StoresTheShapeAsSevenLittleEndianIntegers) {
    const ChordRecordBytes bytes = Encode("BA", 12, kOpenC);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'A');
    // Root 12 is stored as the capital hex digit C, right after the two-letter formula code.
    EXPECT_EQ(bytes[2], 'C');
    EXPECT_EQ(bytes[3], '1');
    // Characters 2-10 "632717555" = 0x25B680F3; characters 46-49 "1115" = 0x045B.
    EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 8), (Bytes{0xF3, 0x80, 0xB6, 0x25}));
    EXPECT_EQ(Bytes(bytes.begin() + 24, bytes.end()), (Bytes{0x5B, 0x04}));
}

TEST(ChordRecord, RoundTrip) {
    const ChordRecord records[] = {
        {"AA", 4, kOpenC}, {"AA", 1, kOpenA}, {"AG", 9, kBarreF}, {"BM", 1, kBarreAt5}};
    for (const ChordRecord& record : records) {
        const ChordRecord decoded =
            DecodeChordRecord(Encode(record.formulaCode, record.root, record.shape));
        EXPECT_EQ(decoded.formulaCode, record.formulaCode);
        EXPECT_EQ(decoded.root, record.root);
        EXPECT_EQ(decoded.shape, record.shape);
    }
}

TEST(ChordRecord, EncoderRefusesWhatItCannotStoreFaithfully) {
    std::string badShape = kOpenC;
    badShape[1] = '0'; // a leading zero that the integer would drop
    // Refused in turn: unknown, lower-case and one-letter formula codes, roots 0 and 13, a shape
    // one character short, the leading-zero shape, an all-nines shape and a shape with no digits.
    const ChordRecord refused[] = {
        {"ZZ", 1, kOpenA},
        {"aa", 1, kOpenA},
        {"A", 1, kOpenA},
        {"AA", 0, kOpenA},
        {"AA", 13, kOpenA},
        {"AA", 1, kOpenA.substr(0, 48)},
        {"AA", 1, badShape},
        {"AA", 1, "1" + std::string(48, '9')},
        {"AA", 1, std::string(49, 'x')},
    };
    for (const ChordRecord& record : refused) {
        std::string refusal;
        EXPECT_FALSE(EncodeChordRecord(record, &refusal))
            << record.formulaCode << record.root << " " << record.shape;
        EXPECT_NE(refusal, "");
    }
}

TEST(ChordRecord, DecoderToleratesBadDigitsAndMarksBadNumbersDamaged) {
    ChordRecordBytes bytes = Encode("AA", 1, kOpenA);
    // A non-hex root byte decodes as root 0, and a non-digit in the shape's first character reads
    // as 0 instead of failing the record.
    bytes[2] = 'c';
    bytes[3] = '!';
    ChordRecord decoded = DecodeChordRecord(bytes);
    EXPECT_EQ(decoded.root, 0);
    EXPECT_EQ(decoded.shape, "0" + kOpenA.substr(1));

    // Byte 7 is the high byte of the first integer, so setting its top bit makes it negative and
    // the whole shape is dropped.
    bytes[7] = 0x80; // first integer negative
    EXPECT_EQ(DecodeChordRecord(bytes).shape, "");

    bytes = Encode("AA", 1, kOpenA);
    bytes[20] = 5; // 16-bit "5": too few digits for a shape
    bytes[21] = 0;
    decoded = DecodeChordRecord(bytes);
    EXPECT_EQ(decoded.shape, "");
    EXPECT_EQ(decoded.formulaCode, "AA");
}

TEST(ChordIndexFile, RoundTripAndShortFile) {
    ChordIndexTable index;
    // Entries are indexed [root - 1][formula - 1] and stored as 16-bit little-endian integers in
    // row order, so [11][6] is integer 11 * 7 + 6 = 83 at bytes 166-167, and 1250 = 0x04E2 is
    // stored as E2 04.
    index.first[0][0] = 1;     // root 1, formula 1: integer 0
    index.first[11][6] = 1250; // root 12, formula 7: integer 83
    index.first[1][0] = -3;
    const ChordIndexBytes bytes = EncodeChordIndex(index);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[166], 0xE2);
    EXPECT_EQ(bytes[167], 0x04);

    const auto decoded = DecodeChordIndex(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->first, index.first);

    // Bytes after the table are ignored, but a buffer one byte short of it (167 bytes) is refused.
    Bytes longer(bytes.begin(), bytes.end());
    longer.push_back(0xFF);
    EXPECT_TRUE(DecodeChordIndex(longer));
    EXPECT_FALSE(DecodeChordIndex(std::span(bytes).first(167)));
}

// A small library: A major x3 (records 1-3), Bb major x2 (records 4-5, the end of the file).
class LoadAlternativesTest : public testing::Test {
protected:
    // Records 1-3 have root 1 and records 4-5 have root 2, all with formula code AA; the index
    // holds one-based record numbers, so root 1 starts at 1 and root 2 at 4.
    void SetUp() override {
        for (const std::string& shape : {kOpenA, kBarreF, kBarreAt5}) {
            Append(chords, Encode("AA", 1, shape));
        }
        Append(chords, Encode("AA", 2, kOpenC));
        Append(chords, Encode("AA", 2, kBarreAt5));
        state.ChordIndex.first[0][0] = 1;
        state.ChordIndex.first[1][0] = 4;
    }

    AlternativesLoad Load(int root, int formula) {
        state.CurrentRoot = root;
        state.CurrentFormula = formula;
        return LoadAlternatives(state, chords);
    }

    Bytes chords;
    ChordState state;
};

TEST_F(LoadAlternativesTest, LoadsTheRunOfOneChordInFileOrder) {
    EXPECT_EQ(Load(1, 1).status, AlternativesStatus::Loaded);
    EXPECT_EQ(state.Alternatives,
              (std::vector<Fingering>{Typed(kOpenA), Typed(kBarreF), Typed(kBarreAt5)}));
}

TEST_F(LoadAlternativesTest, RunUpToTheLastRecordStopsAtTheEnd) {
    EXPECT_EQ(Load(2, 1).status, AlternativesStatus::Loaded);
    EXPECT_EQ(state.Alternatives, (std::vector<Fingering>{Typed(kOpenC), Typed(kBarreAt5)}));
}

TEST_F(LoadAlternativesTest, PartialTrailingRecordIsNeverRead) {
    // 14 bytes would round a record count up; 12 would not. Neither may be read.
    for (std::size_t tail : {12u, 14u, 25u}) {
        // Appends the first tail bytes of another root 2 record after the last full one; read in
        // full, it would lengthen the root 2 run.
        Bytes withTail = chords;
        const ChordRecordBytes next = Encode("AA", 2, kOpenA);
        withTail.insert(withTail.end(), next.begin(), next.begin() + tail);
        state.CurrentRoot = 2;
        state.CurrentFormula = 1;
        EXPECT_EQ(LoadAlternatives(state, withTail).status, AlternativesStatus::Loaded);
        EXPECT_EQ(state.AlternativeCount(), 2) << tail;
    }
}

TEST_F(LoadAlternativesTest, IndexOutsideTheFileOrOnAnotherChordLoadsNothing) {
    // 0 and -1 point before the first record, 6 and 32767 past the fifth, and 4 at a root 2
    // record; each gives an empty but successful load.
    for (std::int16_t start : {0, -1, 6, 32767, 4}) {
        state.ChordIndex.first[0][0] = start;
        EXPECT_EQ(Load(1, 1).status, AlternativesStatus::Loaded) << start;
        EXPECT_EQ(state.AlternativeCount(), 0) << start;
    }
    EXPECT_EQ(Load(3, 1).status, AlternativesStatus::Loaded); // index entry 0
    EXPECT_EQ(state.AlternativeCount(), 0);
}

TEST_F(LoadAlternativesTest, ReplacesEarlierAlternatives) {
    Load(1, 1);
    Load(2, 1);
    EXPECT_EQ(state.AlternativeCount(), 2);
}

TEST_F(LoadAlternativesTest, SixteenthRecordOfOneChordIsIgnored) {
    chords.clear();
    for (int i = 0; i < 16; ++i) {
        // Fifteen open A records and then one barre F, so the check on the last alternative shows
        // the sixteenth record was not taken.
        Append(chords, Encode("AA", 1, i < 15 ? kOpenA : kBarreF));
    }
    EXPECT_EQ(Load(1, 1).status, AlternativesStatus::Loaded);
    EXPECT_EQ(state.AlternativeCount(), kMaxAlternatives);
    EXPECT_EQ(state.Alternatives.back(), Typed(kOpenA));
}

TEST_F(LoadAlternativesTest, UnknownFormulaCodeStopsLoading) {
    // The root 1 run ends after record 3, but the loader reads record 4 to find that end, so an
    // unknown code there stops it and is reported by its one-based number.
    chords[3 * kChordRecordSize] = 'Z'; // record 4, just after the A major run
    const AlternativesLoad load = Load(1, 1);
    EXPECT_EQ(load.status, AlternativesStatus::UnknownFormulaCode);
    EXPECT_EQ(load.recordNumber, 4);
}

TEST_F(LoadAlternativesTest, DamagedRecordStopsLoadingAndKeepsTheEarlierOnes) {
    chords[kChordRecordSize + 7] = 0x80; // record 2: negative first integer
    const AlternativesLoad load = Load(1, 1);
    EXPECT_EQ(load.status, AlternativesStatus::DamagedRecord);
    EXPECT_EQ(load.recordNumber, 2);
    EXPECT_EQ(state.Alternatives, std::vector<Fingering>{Typed(kOpenA)});
}

TEST_F(LoadAlternativesTest, NonHexRootEndsTheRun) {
    // Record 2's root byte is no longer a hex digit, so it does not match root 1, and the run is
    // record 1 alone.
    chords[kChordRecordSize + 2] = '!';
    EXPECT_EQ(Load(1, 1).status, AlternativesStatus::Loaded);
    EXPECT_EQ(state.AlternativeCount(), 1);
}

// The files on disk: presence at start-up, read errors, and the folder wrappers.
class LibraryFolderTest : public LoadAlternativesTest {
protected:
    void SetUp() override {
        LoadAlternativesTest::SetUp();
        // A folder named after the running test, cleared first so that files left by an earlier
        // run cannot change the outcome.
        folder = std::filesystem::path(testing::TempDir()) /
                 ("chords-" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, std::span<const std::uint8_t> bytes) {
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    void WriteLibrary() {
        Write("Index.dat", EncodeChordIndex(state.ChordIndex));
        Write("CHORDS.DAT", chords);
    }

    std::filesystem::path folder;
};

TEST_F(LibraryFolderTest, LoadsIndexAndAlternativesFromTheFolder) {
    WriteLibrary();
    const IndexLoad index = LoadChordIndex(folder);
    ASSERT_FALSE(index.missing);
    ASSERT_FALSE(index.error);
    EXPECT_EQ(index.index.first, state.ChordIndex.first);

    ChordState fresh;
    fresh.ChordIndex = index.index;
    fresh.CurrentRoot = 2;
    fresh.CurrentFormula = 1;
    // The folder overload of LoadAlternatives reads CHORDS.DAT and must give the same root 2 run
    // as the in-memory load.
    EXPECT_EQ(LoadAlternatives(fresh, folder).status, AlternativesStatus::Loaded);
    EXPECT_EQ(fresh.Alternatives, (std::vector<Fingering>{Typed(kOpenC), Typed(kBarreAt5)}));
}

TEST_F(LibraryFolderTest, StartUpNamesTheMissingFile) {
    // Index.dat is reported missing both when no file is present and when only CHORDS.DAT is;
    // CHORDS.DAT is named only once Index.dat exists.
    EXPECT_EQ(LoadChordIndex(folder).missing, LibraryFile::IndexDat);
    Write("CHORDS.DAT", chords);
    EXPECT_EQ(LoadChordIndex(folder).missing, LibraryFile::IndexDat);
    std::filesystem::remove(folder / "CHORDS.DAT");
    Write("Index.dat", EncodeChordIndex(state.ChordIndex));
    EXPECT_EQ(LoadChordIndex(folder).missing, LibraryFile::ChordsDat);
    EXPECT_EQ(LibraryFileName(LibraryFile::IndexDat), "Index.dat");
    EXPECT_EQ(LibraryFileName(LibraryFile::ChordsDat), "CHORDS.DAT");
}

TEST_F(LibraryFolderTest, ShortIndexIsInputPastEndOfFile) {
    WriteLibrary();
    const ChordIndexBytes index = EncodeChordIndex(state.ChordIndex);
    // A 100-byte index exists but is too short, so it is reported as an error, not as missing.
    Write("Index.dat", std::span(index).first(100));
    const IndexLoad load = LoadChordIndex(folder);
    EXPECT_FALSE(load.missing);
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.error->number, 62);
    EXPECT_EQ(load.error->description, "Input past end of file");
}

TEST_F(LibraryFolderTest, UnreadableFilesAreRuntimeErrors) {
    Write("CHORDS.DAT", chords);
    std::filesystem::create_directory(folder / "Index.dat");
    const IndexLoad load = LoadChordIndex(folder);
    EXPECT_FALSE(load.missing);
    ASSERT_TRUE(load.error);
    EXPECT_EQ(load.error->number, 75);

    std::filesystem::remove(folder / "CHORDS.DAT");
    state.CurrentRoot = 1;
    state.CurrentFormula = 1;
    // A leftover alternative is set first, so the check below shows that a failed read clears the
    // list.
    state.Alternatives = {Typed(kOpenA)};
    const AlternativesLoad alternatives = LoadAlternatives(state, folder);
    EXPECT_EQ(alternatives.status, AlternativesStatus::ReadError);
    EXPECT_EQ(alternatives.error.number, 53);
    EXPECT_EQ(state.AlternativeCount(), 0);
}

} // namespace
} // namespace fbs
