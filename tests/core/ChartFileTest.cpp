#include "core/chart/ChartFile.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

// G# 7sus4 (3): root 12 sharp, formula 6, alternative 3, inversion 0.
const std::string GSharp7sus4 = "G# 7sus4 (3)   CBA301"
                                "4"
                                "665557"
                                "556555"
                                "555555"
                                "555555"
                                "555555"
                                "555555";

std::string bytesOf(const ChartRecordBytes& record) {
    return {record.begin(), record.end()};
}

TEST(ChartFile, HeaderOfANewDocumentIsFiftyBytesAsSpecified) {
    std::string expected = "  Fretboardsmith      3.2   ";
    expected.append(22, '\0');
    EXPECT_EQ(bytesOf(ChartHeaderRecord()), expected);
    EXPECT_EQ(WriteChartDocument({}), expected);
}

TEST(ChartFile, ChordRecordHoldsTheEntryFieldsAndReadsBackCharacterForCharacter) {
    ASSERT_EQ(GSharp7sus4.size(), 58u);
    const auto record = EncodeChartRecord(GSharp7sus4);
    ASSERT_TRUE(record);
    const std::string bytes = bytesOf(*record);
    EXPECT_EQ(bytes.substr(0, 28), "SCBA                       3");
    EXPECT_EQ(bytes.substr(28, 6), std::string("\0\0\1\0\4\0", 6));
    // Characters 23-31 of the entry, as a little-endian 32-bit number.
    std::uint32_t part1 = 0;
    for (int i = 3; i >= 0; --i)
        part1 = part1 << 8 | static_cast<std::uint8_t>(bytes[34 + i]);
    EXPECT_EQ(part1, 665557556u);

    EXPECT_EQ(DecodeChartRecord(*record), GSharp7sus4);
}

TEST(ChartFile, EntriesThatCannotBeStoredAreRefused) {
    const std::pair<std::size_t, char> damages[] = {
        {15, 'D'}, // root past C
        {16, 'Z'}, // no such formula
        {18, '0'}, // alternative 0
        {19, '7'}, // inversion 7
        {20, '2'}, // flag 2
        {21, '0'}, // base fret 0
        {30, '8'}, // shape digit 8
        {40, '0'}, // shape digit 0
    };
    for (const auto& [at, value] : damages) {
        std::string entry = GSharp7sus4;
        entry[at] = value;
        EXPECT_FALSE(EncodeChartRecord(entry)) << at;
        EXPECT_FALSE(WriteChartDocument({GSharp7sus4, entry})) << at;
    }
    EXPECT_FALSE(EncodeChartRecord(GSharp7sus4.substr(0, 57)));
}

TEST(ChartFile, ReadsEveryEntryInFileOrderAndRefusesDamagedRecords) {
    const std::string a = "A  (1)         1AA1001"
                          "672227"
                          "555555"
                          "551115"
                          "555555"
                          "555555"
                          "555555";
    const auto file = WriteChartDocument({GSharp7sus4, a, GSharp7sus4});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 200u);
    const ChartRead read = ReadChartDocument(*file);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.entries, (std::vector<std::string>{GSharp7sus4, a, GSharp7sus4}));

    const std::pair<std::size_t, std::string> damages[] = {
        {50 + 1, "0"},                         // root 0
        {50 + 2, "ZZ"},                        // unknown formula code
        {50 + 30, std::string("\2\0", 2)},     // flag 2
        {50 + 34, std::string("\0\0\0\0", 4)}, // shape part 0
    };
    for (const auto& [at, bytes] : damages) {
        std::string damaged = *file;
        damaged.replace(at, bytes.size(), bytes);
        const ChartRead bad = ReadChartDocument(damaged);
        EXPECT_FALSE(bad.ok) << at;
        EXPECT_TRUE(bad.entries.empty());
    }
}

TEST(ChartFile, NumbersWiderThanTheirEntryCharacterAreRefusedNotShifted) {
    // Each number field becomes one character of the entry (a shape part nine). A number of
    // another width would shift the fields after it into an entry that looks well formed but
    // holds other values than the record, so that saving the document changed it.
    const std::string file = *WriteChartDocument({GSharp7sus4});
    const auto int16 = [](int value) {
        return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8 & 0xFF)};
    };
    const auto int32 = [&](std::int64_t value) {
        return int16(static_cast<int>(value & 0xFFFF)) + int16(static_cast<int>(value >> 16));
    };
    const std::pair<std::size_t, std::string> damages[] = {
        {50 + 28, int16(1024)},       // inversion of four digits
        {50 + 28, int16(-1)},         // inversion below 0
        {50 + 32, int16(16)},         // base fret past F
        {50 + 32, int16(0x7FFF)},     // base fret of five digits
        {50 + 34, int32(11111111)},   // shape part of eight digits
        {50 + 38, int32(1111111111)}, // shape part of ten digits
        {50 + 42, int32(-55555555)},  // a sign among the digits
    };
    for (const auto& [at, bytes] : damages) {
        std::string damaged = file;
        damaged.replace(at, bytes.size(), bytes);
        const ChartRead read = ReadChartDocument(damaged);
        EXPECT_FALSE(read.ok) << at;
        EXPECT_TRUE(read.entries.empty()) << at;
    }

    // The file a fuzzer found: G# 7sus4 (3) with inversion 1024, behind a header of another
    // name. Read leniently, it became inversion 1 with every later field shifted.
    const std::string found("  Fretboardxmith      3.2"
                            " \x00\x00\x00 \x00\x00 \x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                            "\x00\x00\x00\x00\x00\x00"
                            "SCBA                     "
                            "  3\x00\x04\x01\x00\x04\x00"
                            "4\x9a\xab'\xe3\x1a\x1d!\xe3\x1a\x1d!\xe3\x00\x04\x00"
                            "4\x9a\xab'\xe3\x1a\x1d!\xe3\x1a\x1d!\xe3\x1a\x1d!",
                            116);
    EXPECT_EQ(CheckChartHeader(FirstLine(found)).verdict, HeaderVerdict::NotChart);
    EXPECT_FALSE(ReadChartDocument(found).ok);
}

TEST(ChartFile, ChordsOnOtherStringsKeepTheirTuningAndCapoInTheTextFieldsBlanks) {
    // G# 7sus4 (3) again, on other strings or of a later formula: the same record, but the
    // text field's blanks after the FormulaCode hold the strings.
    struct Case {
        std::string code;
        std::string strings; // the entry's tail: empty for a chord older versions store
        std::string textField;
    };
    const Case cases[] = {
        {"BA", "", "BA                       "},
        {"BA", "D2A2D3G3A3D4:0", "BA D2A2D3G3A3D4:0        "},
        {"BA", "E2A2D3G3B3E4:3", "BA E2A2D3G3B3E4:3        "},
        {"CG", "E2A2D3G3B3E4:0", "CG E2A2D3G3B3E4:0        "},
        {"CV", "Eb2Ab2Db3Gb3Bb3Eb4:12", "CV Eb2Ab2Db3Gb3Bb3Eb4:12 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textField);
        std::string entry = GSharp7sus4;
        entry.replace(16, 2, c.code);
        entry += c.strings;
        const auto record = EncodeChartRecord(entry);
        ASSERT_TRUE(record);
        const std::string bytes = bytesOf(*record);
        EXPECT_EQ(bytes.substr(2, 25), c.textField);
        // Every other field as a chord of the seven writes it.
        EXPECT_EQ(bytes.substr(27), bytesOf(*EncodeChartRecord(GSharp7sus4)).substr(27));
        const std::optional<std::string> read = DecodeChartRecord(*record);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->substr(16), entry.substr(16));
    }

    // An entry names its strings only when it must: a later formula, or other strings.
    EXPECT_FALSE(EncodeChartRecord(GSharp7sus4 + "E2A2D3G3B3E4:0"));
    std::string sus2 = GSharp7sus4;
    sus2.replace(16, 2, "CG");
    EXPECT_FALSE(EncodeChartRecord(sus2));
}

TEST(ChartFile, ADamagedStringsTextIsRefusedWithTheRecordAndTheText) {
    std::string dadgad = GSharp7sus4 + "D2A2D3G3A3D4:0";
    const auto file = WriteChartDocument({GSharp7sus4, dadgad});
    ASSERT_TRUE(file);
    const std::string damages[] = {
        "D2A2D3G3A3D9:0",  // a note out of its string's reach
        "D2A2D3G3A3D4:13", // capo past 12
        "D2A2D3G3A3D4",    // no capo
        "x2A2D3G3A3D4:0",  // no note
    };
    for (const std::string& text : damages) {
        SCOPED_TRACE(text);
        std::string damaged = *file;
        std::string field = "BA " + text;
        field.resize(25, ' ');
        damaged.replace(100 + 2, 25, field);
        const ChartRead read = ReadChartDocument(damaged);
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.entries.empty());
        EXPECT_EQ(read.problem, "record 3: the tuning and capo \"" + text + "\" are damaged");
    }
}

TEST(ChartFile, RecordCountRoundsToNearestAndNeverReadsPastTheEnd) {
    const std::string file = *WriteChartDocument({GSharp7sus4});
    struct Case {
        std::size_t length;
        bool ok;
        std::size_t chords;
    };
    const Case cases[] = {
        {100, true, 1},       {100 + 20, true, 1}, // a short tail rounds away
        {100 + 25, true, 1},                       // a half rounds to the even neighbour, 2
        {100 + 30, false, 0},                      // would need a third record that is not there
        {75, false, 0},                            // 1.5 rounds to 2: the chord record is cut short
        {50, true, 0},        {10, false, 0},      {0, false, 0},
    };
    for (const Case& c : cases) {
        std::string bytes = file;
        bytes.resize(c.length, ' ');
        const ChartRead read = ReadChartDocument(bytes);
        EXPECT_EQ(read.ok, c.ok) << c.length;
        EXPECT_EQ(read.entries.size(), c.chords) << c.length;
    }
}

TEST(ChartFile, HeaderVerdicts) {
    const auto header = [](std::string_view signature, std::string_view version) {
        std::string line = "  " + std::string(signature);
        line.resize(22, ' ');
        line += version;
        line.resize(28, ' ');
        return line;
    };
    struct Case {
        std::string line;
        HeaderVerdict verdict;
        std::string version;
    };
    const Case cases[] = {
        {header("Fretboardsmith", "3.2"), HeaderVerdict::Valid, "3.2"},
        {header("FRETBOARDSMITH", "3.0"), HeaderVerdict::Valid, "3.0"},
        {header("fretboardsmith", "2.1"), HeaderVerdict::Valid, "2.1"},
        {header("FretBoardSmith", "3.3"), HeaderVerdict::TooNew, "3.3"},
        {header("Fretboardsmith", "10.0"), HeaderVerdict::TooNew, "10.0"},
        {header("Fretboardsmith", "x"), HeaderVerdict::Valid, "x"},
        {header("StringWise", "4.0"), HeaderVerdict::Sibling, "4.0"},
        {header("stringwise", "1.0"), HeaderVerdict::Sibling, "1.0"},
        {header("Songbook", "3.2"), HeaderVerdict::NotChart, "3.2"},
        {"", HeaderVerdict::NotChart, ""},
    };
    for (const Case& c : cases) {
        const HeaderCheck check = CheckChartHeader(c.line);
        EXPECT_EQ(check.verdict, c.verdict) << c.line;
        EXPECT_EQ(check.version, c.version) << c.line;
    }
    EXPECT_EQ(FirstLine("ab\ncd"), "ab");
    EXPECT_EQ(FirstLine("ab\rcd"), "ab");
    EXPECT_EQ(FirstLine("abcd"), "abcd");
}

} // namespace
} // namespace fbs
