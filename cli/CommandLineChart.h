#pragma once

// The chord-chart document a headless command reads: checked and read as the program opens the
// one named on its command line, with the same messages, written to standard error.

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

// A message of a headless command, one line of standard error.
void WriteCommandError(const QString& text);

// The chords of the document at `path`, in list order; nothing when there are none to use,
// and then what was wrong has gone to standard error (`whenEmpty` for a document without
// chords).
std::optional<std::vector<std::string>> ReadCommandLineChart(const QString& path,
                                                             const QString& whenEmpty);

} // namespace fbs
