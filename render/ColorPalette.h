#pragma once

#include <QColor>
#include <QPalette>

namespace fbs {

// The 46 colours the colour settings index: 0-15 the standard colours, 16-40 the system
// colours 0-24 (following the running style), 41-45 five more. An index outside 0-45 (a
// hand-edited settings file) is taken to the nearest end.
inline constexpr int PaletteEntryCount = 46;

QColor PaletteEntryColor(int index, const QPalette& palette);

} // namespace fbs
