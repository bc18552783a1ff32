#pragma once

#include "core/settings/ProgramVersion.h"

#include <QString>

namespace fbs {

inline const QString ProgramTitle =
    QString::fromLatin1(ProgramName.data(), static_cast<qsizetype>(ProgramName.size()));

// Names the settings section and is written into every chord-chart document.
QString TitleAndVersion();

} // namespace fbs
