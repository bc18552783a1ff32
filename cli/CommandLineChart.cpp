/*
 * Reads the chart document a headless command names, writing each problem as one line on standard
 * error and giving back the chord entries only when there is at least one.
 */
#include "cli/CommandLineChart.h"

#include "core/chart/ChordChart.h"
#include "platform/ChartOpening.h"

#include <cstdio>

namespace fbs {

void WriteCommandError(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

std::optional<std::vector<std::string>> ReadCommandLineChart(const QString& path,
                                                             const QString& whenEmpty) {
    if (path.isEmpty()) {
        // The command line names no file: the document is empty.
        WriteCommandError(whenEmpty);
        return std::nullopt;
    }
    if (const std::optional<ChartMessage> refusal = checkCommandLineChart(path)) {
        WriteCommandError(refusal->text());
        return std::nullopt;
    }
    ChartReading reading = readChartFile(path);
    // A message can come with a reading that did not fail; it is printed and the reading is still
    // used.
    if (reading.message)
        WriteCommandError(reading.message->text());
    if (reading.failed())
        return std::nullopt;
    if (reading.entries.empty()) {
        WriteCommandError(whenEmpty);
        return std::nullopt;
    }
    // The entries are loaded into a ChordChart and taken back out, so the command gets the chords
    // as the chart holds them after loading.
    ChordChart chart;
    chart.Load(std::move(reading.entries));
    return chart.Entries();
}

} // namespace fbs
