/*
 * Reads a ChordPro song into chart entries, and writes a chart either as a song or as a chart
 * document. Each failure becomes a refusal. readSongForChart reads at most kLargestSong bytes and
 * refuses a missing, unreadable or blank file. It then converts the song and turns each conversion
 * warning into a "Line N: text" line. Both writers report through written(), which gives a message
 * only when encoding or ReplaceFile failed.
 */
#include "platform/ChordProFiles.h"

#include "core/chart/ChartFile.h"
#include "core/chart/ChordProChart.h"
#include "core/settings/FileIo.h"
#include "platform/PathNames.h"

namespace fbs {

namespace {

const QString TwoBreaks = QStringLiteral("\n\n");

ChartMessage refusal(const QString& lines, std::optional<RuntimeError> failure = std::nullopt) {
    return {ChartMessage::Kind::Refusal, lines, std::move(failure)};
}

std::optional<ChartMessage> written(const QString& path, std::optional<RuntimeError> failure) {
    if (!failure)
        return std::nullopt;
    return refusal(QStringLiteral("Error writing:") + TwoBreaks + path, std::move(failure));
}

bool isBlank(const std::string& bytes) {
    return bytes.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

SongReading readSongForChart(const QString& path) {
    const FileContents file = ReadWholeFile(nativePath(path), kLargestSong);
    // A missing file carries no error of its own, so fileNotFound stands in the report for it.
    if (file.missing || file.error) {
        return {{},
                {},
                refusal(QStringLiteral("Error reading:") + TwoBreaks + path,
                        file.missing ? errors::fileNotFound() : *file.error)};
    }
    // Whitespace alone counts as empty, so a file of just "\r\n \n" is refused here.
    if (isBlank(file.bytes))
        return {{}, {}, refusal(FileTitle(path) + QStringLiteral(" is an empty song."))};
    const SongChart chart = ChartOfSong(ReadChordProSong(file.bytes));
    SongReading reading;
    for (const ChordProWarning& warning : chart.warnings) {
        reading.warnings.append(QStringLiteral("Line %1: %2")
                                    .arg(warning.line)
                                    .arg(QString::fromStdString(warning.text)));
    }
    // The warnings already collected are returned with the refusal, so the caller can show which
    // chords were read past.
    if (chart.entries.empty()) {
        reading.refusal =
            refusal(FileTitle(path) + QStringLiteral(" uses no chord in brackets that a chart can "
                                                     "keep, so no chart was made."));
        return reading;
    }
    reading.entries = chart.entries;
    return reading;
}

std::optional<ChartMessage> writeChartAsSong(const QString& path, const QString& title,
                                             const std::vector<std::string>& entries) {
    return written(
        path, ReplaceFile(nativePath(path), ChordProSongOfChart(title.toStdString(), entries)));
}

std::optional<ChartMessage> writeChartFile(const QString& path,
                                           const std::vector<std::string>& entries) {
    const std::optional<std::string> bytes = WriteChartDocument(entries);
    // When WriteChartDocument cannot encode the entries, ReplaceFile is not called and
    // invalidFileFormat is reported.
    return written(path, bytes ? ReplaceFile(nativePath(path), *bytes)
                               : std::optional<RuntimeError>(errors::invalidFileFormat()));
}

} // namespace fbs
