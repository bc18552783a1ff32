#include "core/chart/ChordPro.h"

#include "core/chart/ChartFile.h"
#include "core/chart/ChordChart.h"
#include "core/chart/ChordProChart.h"
#include "core/fingering/ChordLibrary.h"
#include "core/settings/FileIo.h"

#include <gtest/gtest.h>
#include <sstream>

namespace fbs {

void PrintTo(const ChordProWarning& warning, std::ostream* out) {
    *out << "line " << warning.line << ": " << warning.text;
}

namespace {

using fingerings::Frets;
using fingerings::kMuted;

const std::filesystem::path kDataFolder = FBS_DATA_DIR;
const std::filesystem::path kSongs = FBS_SONGS_DIR;

std::vector<std::string> namesOf(const ChordProSong& song) {
    std::vector<std::string> names;
    for (const ChordProUse& use : song.chords)
        names.push_back(use.name + "@" + std::to_string(use.line));
    return names;
}

// "4: the bar line [|] is read past" for each warning, so a table can list them.
std::vector<std::string> warningsOf(const std::vector<ChordProWarning>& warnings) {
    std::vector<std::string> texts;
    for (const ChordProWarning& warning : warnings)
        texts.push_back(std::to_string(warning.line) + ": " + warning.text);
    return texts;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The chords of brackets are taken with their line; comment lines, other directives and what
// is no chord are read past, each oddity with a warning on its own line.
TEST(ChordProReader, TakesChordsInBracketsAndWarnsOfWhatItReadsPast) {
    const ChordProSong song = ReadChordProSong("# a comment with [C] in it\n"
                                               "{title: A [G] title}\n"
                                               "[Am]Over the [ D/F# ]hills\r\n"
                                               "[N.C.]Stop [|] and [*Rit.] [||] [:|] [nc]\n"
                                               "[]empty [C\n"
                                               "{unclosed directive\n"
                                               "\tlast [G7]line [Bb");
    EXPECT_EQ(namesOf(song), (std::vector<std::string>{"Am@3", "D/F#@3", "G7@7"}));
    EXPECT_EQ(warningsOf(song.warnings),
              (std::vector<std::string>{
                  "4: [N.C.] (no chord) is read past",
                  "4: the bar line [|] is read past",
                  "4: the annotation [*Rit.] is no chord; read past",
                  "4: the bar line [||] is read past",
                  "4: the bar line [:|] is read past",
                  "4: [nc] (no chord) is read past",
                  "5: an empty [] is read past",
                  "5: a [ is not closed by ]; the rest of the line is read past",
                  "6: a { is not closed by }; the line is read past",
                  "7: a [ is not closed by ]; the rest of the line is read past",
              }));
}

// Frets are counted from the base fret (1 = its row) and stored from the nut; a definition
// that cannot be read is read past with a warning on its line, and the rest of the song still
// counts.
TEST(ChordProReader, ReadsDefinitionsAndWarnsOfMalformedOnes) {
    const ChordProSong song =
        ReadChordProSong("{define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}\n"
                         "{define: A7 base-fret 5 frets 1 3 1 2 1 1}\n"
                         "{chord: D frets x x 0 2 3 2}\n"
                         "{define Bm: base-fret 2 frets N 1 3 3 2 1 fingers - 1 3 4 2 1}\n"
                         "{define: E frets 0 2 2 1 0}\n"
                         "{define: F base-fret 0 frets 1 3 3 2 1 1}\n"
                         "{define: G base-fret 3 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 T}\n"
                         "{define: C frets x 3 2 0 1 q}\n"
                         "{define-guitar: Em frets 0 2 2 0 0 0}\n"
                         "{define-ukulele: C frets 0 0 0 3}\n"
                         "{define:}\n"
                         "[Am][E]\n");
    struct Expected {
        std::string name;
        int line;
        Frets frets;
        std::optional<std::array<int, kStringCount>> fingers;
    };
    const std::vector<Expected> expected = {
        {"Am", 1, {kMuted, 0, 2, 2, 1, 0}, {{0, 0, 2, 3, 1, 0}}},
        {"A7", 2, {5, 7, 5, 6, 5, 5}, std::nullopt},
        {"D", 3, {kMuted, kMuted, 0, 2, 3, 2}, std::nullopt},
        {"Bm", 4, {kMuted, 2, 4, 4, 3, 2}, {{0, 1, 3, 4, 2, 1}}},
        {"G", 7, {3, 5, 5, 4, 3, 3}, std::nullopt},
        {"Em", 9, {0, 2, 2, 0, 0, 0}, std::nullopt},
    };
    ASSERT_EQ(song.definitions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ChordProDefinition& read = song.definitions[i];
        EXPECT_EQ(read.name, expected[i].name);
        EXPECT_EQ(read.line, expected[i].line) << read.name;
        EXPECT_EQ(read.frets, expected[i].frets) << read.name;
        EXPECT_EQ(read.fingers, expected[i].fingers) << read.name;
    }
    EXPECT_EQ(warningsOf(song.warnings),
              (std::vector<std::string>{
                  "5: the definition of E gives no six frets; read past",
                  "6: the definition of F has a base-fret that is no fret from 1 to 24; read past",
                  "7: the definition of G has fingers other than 0 to 4; the program finds its "
                  "own",
                  "8: the definition of C has the fret \"q\", which is no fret number, 0 or x; "
                  "read past",
                  "11: a definition names no chord; read past",
              }));
    EXPECT_EQ(namesOf(song), (std::vector<std::string>{"Am@12", "E@12"}));
}

// Songs come in UTF-8 (with or without a byte-order mark) and in Latin-1; both read as the
// same chords.
TEST(ChordProReader, ReadsUtf8AndLatin1Alike) {
    for (const std::string& bytes : {std::string("[C\xC2\xB0] Fran\xC3\xA7ois [Bb]"),
                                     std::string("\xEF\xBB\xBF[C\xC2\xB0] Fran\xC3\xA7ois [Bb]"),
                                     std::string("[C\xB0] Fran\xE7ois [Bb]")}) {
        const ChordProSong song = ReadChordProSong(bytes);
        EXPECT_EQ(namesOf(song), (std::vector<std::string>{"C\u00B0@1", "Bb@1"})) << bytes;
    }
}

// The library's first alternative of a chord, as the chord list would hold it.
std::string libraryEntry(int root, int formula, int alternative) {
    ChordState state;
    state.CurrentRoot = root;
    state.CurrentFormula = formula;
    const IndexLoad index = LoadChordIndex(kDataFolder);
    state.ChordIndex = index.index;
    EXPECT_EQ(LoadAlternatives(state, kDataFolder).status, AlternativesStatus::Loaded);
    state.CurrentAlternative = alternative;
    UpdateInversion(state);
    return BuildChordEntry(state);
}

// A chart of every chord of the library at its first alternative, and a third alternative of
// C, travels through a song and back unchanged; the song names the second C by its number.
TEST(ChordProChart, ExportedChartImportsAsTheSameChords) {
    std::vector<std::string> entries;
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root)
            entries.push_back(libraryEntry(root, formula, 1));
    }
    entries.push_back(libraryEntry(4, 1, 3));
    ChordChart chart;
    chart.Load(entries);

    const std::string song = ChordProSongOfChart("every chord.gcc", chart.Entries());
    const std::vector<std::string> lines = linesOf(song);
    ASSERT_EQ(lines.size(), chart.Entries().size() + 2);
    EXPECT_EQ(lines.front(), "{title: every chord.gcc}");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 2 0 1 0}"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "{define: C(3) base-fret 1 frets x 3 5 5 5 x fingers 0 1 3 3 3 0}"),
              lines.end());
    EXPECT_NE(lines.back().find("[Bbmaj7] "), std::string::npos) << lines.back();

    const SongChart back = ChartOfSong(ReadChordProSong(song));
    EXPECT_EQ(warningsOf(back.warnings), std::vector<std::string>{});
    EXPECT_EQ(back.entries, chart.Entries());
}

// The fixture song: its defines kept (matched to the library, or the song's own fingering with
// the program's fingers), the slash chords, what is no chord and a malformed define warned of
// by line, comment lines and other directives read past, each chord once.
TEST(ChordProChart, FixtureSongImportsAsDescribed) {
    const FileContents file = ReadWholeFile(kSongs / "fixture.cho", 1 << 20);
    ASSERT_FALSE(file.missing);
    const SongChart chart = ChartOfSong(ReadChordProSong(file.bytes));
    std::vector<std::string> names;
    for (const std::string& entry : chart.entries)
        names.push_back(EntryListName(entry));
    EXPECT_EQ(names, (std::vector<std::string>{"A m (1)", "C  (4)", "D  (1)", "E  (1)", "E m (1)",
                                               "F  (1)", "G  (3)"}));
    // What the chart holds, as a song writes it: Am and G as the song defines them (the
    // library's own), D/F# with the song's frets and the program's fingers, F from {chord}.
    EXPECT_EQ(linesOf(ChordProSongOfChart("fixture", chart.entries)),
              (std::vector<std::string>{
                  "{title: fixture}",
                  "{define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}",
                  "{define: C base-fret 1 frets x x 5 5 5 3 fingers 0 0 2 3 4 1}",
                  "{define: D base-fret 1 frets 2 x 0 2 3 2 fingers 1 0 0 2 4 3}",
                  "{define: E base-fret 1 frets 0 2 2 1 0 0 fingers 0 2 3 1 0 0}",
                  "{define: Em base-fret 1 frets 0 2 2 0 0 0 fingers 0 1 2 0 0 0}",
                  "{define: F base-fret 1 frets 1 3 3 2 1 1 fingers 1 3 4 2 1 1}",
                  "{define: G base-fret 1 frets 3 5 5 4 3 3 fingers 1 3 4 2 1 1}",
                  "[Am] [C] [D] [E] [Em] [F] [G]",
              }));
    EXPECT_EQ(warningsOf(chart.warnings),
              (std::vector<std::string>{
                  "7: the definition of Em gives no six frets; read past",
                  "12: [N.C.] (no chord) is read past",
                  "12: the bar line [|] is read past",
                  "12: the annotation [*Rit.] is no chord; read past",
                  "15: [Xyz] is read past: unknown chord \"Xyz\": a chord symbol begins with its "
                  "root, a capital letter A to G",
                  "15: [E/Bb] is kept as E: no fingering of it has that bass",
              }));
}

// A slash chord takes the first alternative with its bass; a song's fingering that is no
// fingering of its chord gives way to the library's, with a warning on the definition's line.
TEST(ChordProChart, SlashChordsTakeTheirBassAndUnfitDefinitionsGiveWay) {
    const SongChart chart = ChartOfSong(
        ReadChordProSong("{define: Am base-fret 1 frets 3 0 2 2 1 0}\n"
                         "{define: Dm base-fret 1 frets x x 0 2 3 1 fingers 0 0 0 1 1 1}\n"
                         "{define: C base-fret 1 frets x x x x x x}\n"
                         "[Am] [Dm] [C] [G/B] [C(3)] [A/C#]\n"));
    EXPECT_EQ(linesOf(ChordProSongOfChart("t", chart.entries)),
              (std::vector<std::string>{
                  "{title: t}",
                  "{define: A base-fret 1 frets x 0 2 2 2 0 fingers 0 0 1 2 3 0}",
                  "{define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}",
                  "{define: C base-fret 1 frets x 3 2 0 1 0 fingers 0 3 2 0 1 0}",
                  "{define: C(3) base-fret 1 frets x 3 5 5 5 x fingers 0 1 3 3 3 0}",
                  "{define: Dm base-fret 1 frets x x 0 2 3 1 fingers 0 0 0 2 3 1}",
                  "{define: G base-fret 1 frets 3 2 0 0 0 3 fingers 2 1 0 0 0 3}",
                  "[A] [Am] [C] [C(3)] [Dm] [G]",
              }));
    EXPECT_EQ(warningsOf(chart.warnings),
              (std::vector<std::string>{
                  "1: the definition of Am sounds a note that is not in the chord; the "
                  "library's fingering is used",
                  "3: the definition of C sounds no string; the library's fingering is used",
                  "4: [G/B] is kept as G: no fingering of it has that bass",
                  "4: [A/C#] is kept as A: no fingering of it has that bass",
              }));
}

// A song's own fingering keeps the song's fingers when they fit the frets, one finger to a
// fret; otherwise the program's rules finger it.
TEST(ChordProChart, SongFingersAreKeptWhenTheyFit) {
    const SongChart chart = ChartOfSong(
        ReadChordProSong("{define: D base-fret 1 frets 2 x 0 2 3 2 fingers 2 0 0 1 4 3}\n"
                         "{define: G base-fret 1 frets 3 x 0 0 3 3 fingers 1 0 0 0 1 2}\n"
                         "[D] [G]\n"));
    EXPECT_EQ(linesOf(ChordProSongOfChart("t", chart.entries)),
              (std::vector<std::string>{
                  "{title: t}",
                  "{define: D base-fret 1 frets 2 x 0 2 3 2 fingers 2 0 0 1 4 3}",
                  "{define: G base-fret 1 frets 3 x 0 0 3 3 fingers 1 0 0 0 2 3}",
                  "[D] [G]",
              }));
    EXPECT_EQ(warningsOf(chart.warnings), std::vector<std::string>{});
}

} // namespace
} // namespace fbs
