#pragma once

#include <string_view>

namespace fbs {

// The program's name and version: they name the settings section and are written into every
// chord-chart document, so the readers of both know them without any toolkit.
inline constexpr std::string_view ProgramName = "Fretboardsmith";
inline constexpr int VersionMajor = 3;
inline constexpr int VersionMinor = 2;

} // namespace fbs
