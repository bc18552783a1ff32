/*
 * Runs the two ChordPro commands: writing a chart document as a song, and making a new chart
 * document from the chords a song uses. RunChordProCommand checks that exactly one of the two
 * options is set and no other command, that one positional file and a non-empty option value are
 * given, then hands the pair to exportSong or importSong. Command-line problems go through refuse
 * and exit 2; a read or write that fails goes through failed and exits 1. The positional file is
 * passed through commandLinePath before either command uses it.
 */
#include "cli/ChordProCommands.h"

#include "cli/CommandLineChart.h"
#include "cli/CommandOutput.h"
#include "platform/ChartOpening.h"
#include "platform/ChordProFiles.h"
#include "platform/PathNames.h"

#include <QCommandLineParser>

namespace fbs {

namespace {

const QString ExportOption = QStringLiteral("export-chordpro");
const QString ImportOption = QStringLiteral("chart-from-chordpro");
constexpr int Written = 0;
constexpr int NotWritten = 1;

// Prints the reason, then the usage of both commands whichever was asked for.
int refuse(const QString& reason) {
    WriteCommandError(QStringLiteral("fretboardsmith: ") + reason);
    WriteCommandError(QStringLiteral("usage: fretboardsmith --export-chordpro OUT.cho FILE.gcc"));
    WriteCommandError(
        QStringLiteral("       fretboardsmith --chart-from-chordpro SONG.cho OUT.gcc"));
    return kBadCommandLine;
}

int failed(const ChartMessage& message) {
    WriteCommandError(message.text());
    return NotWritten;
}

// `output` is the song to write and `chartPath` the chart to read; the song is titled with the
// chart's file title.
int exportSong(const QString& output, const QString& chartPath) {
    const std::optional<std::vector<std::string>> entries = ReadCommandLineChart(
        chartPath, QStringLiteral("This document contains no chords - nothing to export."));
    // ReadCommandLineChart has already written what was wrong, so nothing more is printed here.
    if (!entries)
        return NotWritten;
    if (const std::optional<ChartMessage> refusal =
            writeChartAsSong(output, FileTitle(chartPath), *entries))
        return failed(*refusal);
    return Written;
}

int importSong(const QString& song, const QString& output) {
    const SongReading reading = readSongForChart(song);
    // Warnings are printed before the refusal is looked at, so they appear even when the song
    // gives no chart.
    for (const QString& warning : reading.warnings)
        WriteCommandError(QStringLiteral("fretboardsmith: %1: %2").arg(song, warning));
    if (reading.refusal)
        return failed(*reading.refusal);
    if (const std::optional<ChartMessage> refusal = writeChartFile(output, reading.entries))
        return failed(*refusal);
    return Written;
}

} // namespace

void AddChordProOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {ExportOption,
         QStringLiteral("Write the chord-chart document FILE.gcc as the ChordPro song OUT and "
                        "exit."),
         QStringLiteral("OUT")},
        {ImportOption,
         QStringLiteral("Make the new chord-chart document OUT.gcc of the chords the ChordPro "
                        "song SONG uses, and exit."),
         QStringLiteral("SONG")},
    });
}

bool IsChordProRequest(const QCommandLineParser& parser) {
    return parser.isSet(ExportOption) || parser.isSet(ImportOption);
}

int RunChordProCommand(const QCommandLineParser& parser) {
    const bool exporting = parser.isSet(ExportOption);
    const bool otherCommand = parser.isSet(QStringLiteral("export-pdf")) ||
                              parser.isSet(QStringLiteral("fingerings")) ||
                              parser.isSet(QStringLiteral("diagram"));
    // True when both options or neither are set: neither gives false == false, both give true ==
    // true.
    if (exporting == parser.isSet(ImportOption) || otherCommand)
        return refuse(QStringLiteral("give one of --export-chordpro and --chart-from-chordpro, "
                                     "and no other command"));
    const QStringList files = parser.positionalArguments();
    // The option's value is the song to write when exporting and the song to read when importing.
    const QString value = parser.value(exporting ? ExportOption : ImportOption);
    if (files.size() != 1 || value.isEmpty()) {
        return refuse(exporting
                          ? QStringLiteral("--export-chordpro takes the song to write and one "
                                           "chord-chart document")
                          : QStringLiteral("--chart-from-chordpro takes the song to read and "
                                           "the chord-chart document to write"));
    }
    // The positional file is the chart read by an export and the chart written by an import.
    const QString file = commandLinePath(files.constFirst());
    if (exporting)
        return exportSong(value, file);
    // Only the chart an import writes must end in .gcc; an export's chart is checked when it is
    // read.
    if (!file.endsWith(QStringLiteral(".gcc"), Qt::CaseInsensitive))
        return refuse(QStringLiteral("the chord-chart document to write must end in .gcc"));
    return importSong(value, file);
}

} // namespace fbs
