/*
 * Turns what the chart-file reader reports into messages a user can be shown. checkChartFile reads
 * only the header. A failure to read it becomes an "Error validating" refusal carrying the runtime
 * error; otherwise headerRefusal maps the header's verdict to a refusal or to nothing.
 * readChartFile reads every entry and gives one of three results: a refusal with no entries, a
 * notice when the file holds no chords, or the entries with no message. Command-line arguments are
 * unquoted by commandLinePath, and checkCommandLineChart checks the name's ending before the
 * header check runs.
 */
#include "platform/ChartOpening.h"

#include "core/chart/ChartFile.h"
#include "platform/ErrorReportText.h"
#include "platform/PathNames.h"

namespace fbs {

namespace {

const QString TwoBreaks = QStringLiteral("\n\n");

ChartMessage refusal(const QString& lines, std::optional<RuntimeError> failure = std::nullopt) {
    return {ChartMessage::Kind::Refusal, lines, std::move(failure)};
}

// The refusal of a header that names another program, a newer version, or no chart at all.
std::optional<ChartMessage> headerRefusal(const QString& path, const HeaderCheck& check) {
    const QString version = QString::fromStdString(check.version);
    const QString opening = FileTitle(path) + TwoBreaks;
    // Valid gives no message. NotChart breaks out of the switch to the final refusal, as does any
    // verdict the switch does not list.
    switch (check.verdict) {
    case HeaderVerdict::Valid:
        return std::nullopt;
    case HeaderVerdict::Sibling:
        return refusal(opening + QStringLiteral("requires Stringwise, version ") + version +
                       QStringLiteral(" or higher!"));
    case HeaderVerdict::TooNew:
        return refusal(opening + QStringLiteral("requires Stringwise or Fretboardsmith version ") +
                       version + QStringLiteral(" or higher!"));
    case HeaderVerdict::NotChart:
        break;
    }
    return refusal(opening + QStringLiteral(" is not a valid Guitar-Chord-Chart (.gcc) file!"));
}

// A reader's lower-case reason as a sentence of its own.
QString sentence(const std::string& reason) {
    QString text = QString::fromStdString(reason);
    // Only called with a non-empty reason, because readChartFile checks file.problem first; for
    // example "bad capo" becomes "Bad capo.".
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

} // namespace

QString ChartMessage::text() const {
    // The error report is appended only when a failure is attached; a notice or a header refusal
    // shows its lines alone.
    return failure ? ErrorReportText(lines, *failure) : lines;
}

std::optional<ChartMessage> checkChartFile(const QString& path) {
    const ChartFileHeader header = readChartFileHeader(nativePath(path));
    if (header.failure)
        return refusal(QStringLiteral("Error validating:") + TwoBreaks + path, header.failure);
    return headerRefusal(path, header.check);
}

ChartReading readChartFile(const QString& path) {
    ChartFileEntries file = readChartFileEntries(nativePath(path));
    if (file.failure) {
        // A record whose tuning and capo cannot be read is named, so the file can be mended.
        const QString problem =
            file.problem.empty() ? QString() : TwoBreaks + sentence(file.problem);
        return {
            {},
            refusal(QStringLiteral("Error reading:") + TwoBreaks + path + problem, file.failure)};
    }
    if (file.entries.empty())
        return {{},
                ChartMessage{ChartMessage::Kind::Notice,
                             QStringLiteral("This file contains no chords."), std::nullopt}};
    return {std::move(file.entries), std::nullopt};
}

QString commandLinePath(const QString& argument) {
    QString path = argument;
    // Stripping starts only at a leading quote: "\"a.gcc\"" gives a.gcc, while a.gcc" with only a
    // trailing quote is returned unchanged.
    if (path.startsWith(QLatin1Char('"'))) {
        path.remove(0, 1);
        if (path.endsWith(QLatin1Char('"')))
            path.chop(1);
    }
    return path;
}

std::optional<ChartMessage> checkCommandLineChart(const QString& path) {
    // The name is compared upper-cased and only by its last three characters, so song.Gcc passes.
    if (!path.toUpper().endsWith(QStringLiteral("GCC"))) {
        return refusal(QStringLiteral("Can't open ") + FileTitle(path).toUpper() +
                       QStringLiteral(".") + TwoBreaks + QStringLiteral("GCC extension required."));
    }
    return checkChartFile(path);
}

} // namespace fbs
