// The built program making diagram pictures and ChordPro songs, as a teacher's script would run
// it: no display, no sound server, only files, standard error and the exit status.

#include "core/chart/ChartFile.h"
#include "core/chart/ChordChart.h"
#include "core/fingering/ChordLibrary.h"
#include "tests/support/ProcessOutcome.h"
#include "tests/support/TemporaryFolder.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

const std::filesystem::path kDataFolder = FBS_DATA_DIR;
const std::filesystem::path kSongs = FBS_SONGS_DIR;

Outcome runProgram(const QStringList& arguments) {
    return RunWithoutDisplayOrSound(QStringLiteral(FBS_PROGRAM), arguments);
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Nothing but the file asked for may be left in the folder: no temporary file beside it.
std::vector<std::string> filesIn(const TemporaryFolder& folder) {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        names.push_back(file.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Commands : public testing::Test {
protected:
    TemporaryFolder folder;
};

// An SVG that passes xmllint, and PNGs exactly as high as asked, the width following the
// diagram, in any tuning and capo, mirrored or not.
TEST_F(Commands, DiagramWritesValidSvgAndPngOfTheAskedHeight) {
    const QString svg = pathOf(folder / "C.svg");
    Outcome answer = runProgram({QStringLiteral("--diagram"), svg, QStringLiteral("C")});
    ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    const Outcome lint =
        RunWithoutDisplayOrSound(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg});
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    EXPECT_NE(ReadWholeFile(folder / "C.svg").find("<svg"), std::string::npos);

    // A diagram is 2100 twips wide and 2190 high; the line naming other strings adds 300 to
    // its height, and "DADGAD, capo 2" widens it to 2160.
    struct Case {
        QStringList options;
        QSize size;
    };
    const Case cases[] = {
        {{QStringLiteral("F#m7")}, {288, 300}},
        {{QStringLiteral("Am"), QStringLiteral("--size"), QStringLiteral("120")}, {115, 120}},
        {{QStringLiteral("D"), QStringLiteral("--tuning"), QStringLiteral("dadgad"),
          QStringLiteral("--capo"), QStringLiteral("2"), QStringLiteral("--left-handed"),
          QStringLiteral("--alternative"), QStringLiteral("2"), QStringLiteral("--size"),
          QStringLiteral("1000")},
         {867, 1000}},
    };
    for (const Case& c : cases) {
        const QString png = pathOf(folder / "chord.png");
        answer = runProgram(QStringList{QStringLiteral("--diagram"), png} + c.options);
        ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        EXPECT_EQ(QImage(png).size(), c.size) << c.options.join(' ').toStdString();
    }
}

// Bad options are refused with the reason and status 2, a chord no hand holds with status 1,
// and a picture that cannot be written leaves nothing behind.
TEST_F(Commands, DiagramRefusesWhatItCannotDraw) {
    const QString svg = pathOf(folder / "x.svg");
    struct Case {
        QStringList arguments;
        int status;
        const char* reason;
    };
    const Case cases[] = {
        {{QStringLiteral("--diagram"), pathOf(folder / "x.jpg"), QStringLiteral("C")},
         2,
         ".svg or .png"},
        {{QStringLiteral("--diagram"), svg, QStringLiteral("H7")}, 2, "unknown chord"},
        {{QStringLiteral("--diagram"), svg}, 2, "draws one chord"},
        {{QStringLiteral("--diagram"), svg, QStringLiteral("C"), QStringLiteral("--size"),
          QStringLiteral("10")},
         2,
         "--size takes"},
        {{QStringLiteral("--diagram"), svg, QStringLiteral("C"), QStringLiteral("--alternative"),
          QStringLiteral("40")},
         2,
         "--alternative takes 1 to"},
        {{QStringLiteral("--diagram"), svg, QStringLiteral("C"), QStringLiteral("--capo"),
          QStringLiteral("13")},
         2,
         "capo"},
        {{QStringLiteral("--alternative"), QStringLiteral("2")}, 2, "go with --diagram"},
        {{QStringLiteral("--diagram"), svg, QStringLiteral("C"), QStringLiteral("--tuning"),
          QStringLiteral("A A A A A A")},
         1,
         "no hand can hold"},
        {{QStringLiteral("--diagram"), pathOf(folder / "missing" / "x.svg"), QStringLiteral("C")},
         1,
         "Error writing"},
    };
    for (const Case& c : cases) {
        const Outcome answer = runProgram(c.arguments);
        EXPECT_EQ(answer.exitCode, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(answer.err.contains(QLatin1String(c.reason))) << answer.err.toStdString();
    }
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{});
}

// A chart of the library's first alternatives of the seven chord types, written as a song:
// chordii renders it, and the song makes the same chart again, byte for byte.
TEST_F(Commands, ExportedSongRendersInChordiiAndMakesTheSameChartAgain) {
    std::vector<std::string> entries;
    ChordState state;
    state.ChordIndex = LoadChordIndex(kDataFolder).index;
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            state.CurrentRoot = root;
            state.CurrentFormula = formula;
            ASSERT_EQ(LoadAlternatives(state, kDataFolder).status, AlternativesStatus::Loaded);
            state.CurrentAlternative = 1;
            UpdateInversion(state);
            entries.push_back(BuildChordEntry(state));
        }
    }
    ChordChart chart;
    chart.Load(entries);
    const std::string original = *WriteChartDocument(chart.Entries());
    WriteWholeFile(folder / "every chord.gcc", original);

    const QString song = pathOf(folder / "every.cho");
    Outcome answer =
        runProgram({QStringLiteral("--export-chordpro"), song, pathOf(folder / "every chord.gcc")});
    ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_EQ(answer.err, QString());
    EXPECT_TRUE(ReadWholeFile(folder / "every.cho").starts_with("{title: every chord.gcc}\n"));

    const Outcome chordii = RunWithoutDisplayOrSound(
        QStringLiteral("chordii"), {QStringLiteral("-o"), pathOf(folder / "every.ps"), song});
    EXPECT_EQ(chordii.exitCode, 0) << chordii.err.toStdString();
    EXPECT_GT(std::filesystem::file_size(folder / "every.ps"), 1000U);
    // chordii 4.5 knows no fingers in a definition: it warns of each and leaves the chord
    // undefined, so a chord it has no shape of its own for is warned of as well; nothing else.
    static const QRegularExpression warning(QStringLiteral(
        "WARNING: (syntax error in chord definition: too many arguments|chord '[^']+' has "
        "never been defined)?"));
    for (auto match = warning.globalMatch(chordii.err); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        EXPECT_TRUE(found.hasCaptured(1)) << chordii.err.toStdString();
    }

    answer =
        runProgram({QStringLiteral("--chart-from-chordpro"), song, pathOf(folder / "again.gcc")});
    ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_EQ(answer.err, QString());
    EXPECT_EQ(ReadWholeFile(folder / "again.gcc"), original);
}

// The fixture song makes a chart and lists what it read past by line; a song that cannot make
// one, or a chart that cannot be written, leaves no file and says why.
TEST_F(Commands, ChartFromSongWarnsByLineAndWritesNothingWhenItCannot) {
    const QString fixture = pathOf(kSongs / "fixture.cho");
    Outcome answer =
        runProgram({QStringLiteral("--chart-from-chordpro"), fixture, pathOf(folder / "song.gcc")});
    ASSERT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_TRUE(answer.err.contains(fixture + QStringLiteral(": Line 12: [N.C.] (no chord)")))
        << answer.err.toStdString();
    EXPECT_EQ(ReadWholeFile(folder / "song.gcc").size() % kChartRecordSize, 0U);

    WriteWholeFile(folder / "empty.cho", "\n  \n");
    WriteWholeFile(folder / "words.cho", "{title: No chords}\nJust words [N.C.]\n");
    struct Case {
        QStringList arguments;
        int status;
        const char* reason;
    };
    const QString out = pathOf(folder / "out.gcc");
    const Case cases[] = {
        {{QStringLiteral("--chart-from-chordpro"), pathOf(folder / "none.cho"), out},
         1,
         "Error : 53 - File not found"},
        {{QStringLiteral("--chart-from-chordpro"), pathOf(folder / "empty.cho"), out},
         1,
         "empty.cho is an empty song"},
        {{QStringLiteral("--chart-from-chordpro"), pathOf(folder / "words.cho"), out},
         1,
         "uses no chord"},
        {{QStringLiteral("--chart-from-chordpro"), fixture, pathOf(folder / "no" / "out.gcc")},
         1,
         "Error writing"},
        {{QStringLiteral("--chart-from-chordpro"), fixture, pathOf(folder / "out.cho")},
         2,
         "must end in .gcc"},
        {{QStringLiteral("--export-chordpro"), pathOf(folder / "x.cho")},
         2,
         "one chord-chart document"},
        {{QStringLiteral("--export-chordpro"), pathOf(folder / "x.cho"),
          pathOf(folder / "none.gcc")},
         1,
         "Error validating"},
        {{QStringLiteral("--export-chordpro"), pathOf(folder / "x.cho"), fixture},
         1,
         "GCC extension required"},
    };
    for (const Case& c : cases) {
        answer = runProgram(c.arguments);
        EXPECT_EQ(answer.exitCode, c.status) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(answer.err.contains(QLatin1String(c.reason))) << answer.err.toStdString();
    }
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"empty.cho", "song.gcc", "words.cho"}));
}

} // namespace
} // namespace fbs::test
