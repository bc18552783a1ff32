#pragma once

#include <QString>

namespace fbs {

inline const QString ProgramTitle = QStringLiteral("Fretboardsmith");
inline constexpr int VersionMajor = 3;
inline constexpr int VersionMinor = 2;

// Names the settings section and is written into every chord-chart document.
QString TitleAndVersion();

} // namespace fbs
