#pragma once

// Opening a chord-chart document: the checks of a file about to be opened, the reading of it,
// and what each of them has to say. The File commands and the document named on the command
// line at start-up show the messages in message boxes; the command-line export writes them to
// standard error. Both go through these same steps, so both say the same.

#include "core/settings/RuntimeError.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

struct ChartMessage {
    // A refusal is critical: the document is not opened, or not read. A notice only informs.
    enum class Kind { Refusal, Notice };

    Kind kind = Kind::Refusal;
    QString lines;                       // the message's own lines
    std::optional<RuntimeError> failure; // set: an error report, the failure after the lines

    // The whole text, as the message box shows it.
    QString text() const;
};

// A file about to be opened, judged by its header: the refusal when it cannot be read or is no
// chord-chart document this program reads.
std::optional<ChartMessage> checkChartFile(const QString& path);

struct ChartReading {
    std::vector<std::string> entries; // the chords, in file order
    // The refusal of a file that cannot be read (then there are no entries), or the notice
    // that it holds no chords.
    std::optional<ChartMessage> message;

    bool failed() const { return message && message->kind == ChartMessage::Kind::Refusal; }
};

// A document file read whole, once checkChartFile accepted it.
ChartReading readChartFile(const QString& path);

// The path a command line names a document by: the argument without the quotes it may come in.
// Empty when it names none.
QString commandLinePath(const QString& argument);

// The document named on the command line, about to be opened: the refusal when its name has no
// .gcc extension or checkChartFile refuses it.
std::optional<ChartMessage> checkCommandLineChart(const QString& path);

} // namespace fbs
