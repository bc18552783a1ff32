#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

// The chords of the chord-chart document at `path` for the command-line export, read and
// checked the way opening it in the program does, with the same messages written to standard
// error instead of shown; nothing when it cannot be printed.
std::optional<std::vector<std::string>> ReadChartToExport(const QString& path);

} // namespace fbs
