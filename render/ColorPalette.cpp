/*
 * Maps a colour-settings index to a colour. The index is first held to 0-45, then taken from the
 * standard colours, from the given palette's system colours, or from the five fixed extra colours.
 */
#include "render/ColorPalette.h"

#include "render/SystemColors.h"

#include <algorithm>
#include <array>

namespace fbs {

namespace {
constexpr int FirstSystemEntry = 16;
constexpr int FirstExtraEntry = 41;
const std::array<QColor, 5> ExtraColors{QColor(0, 0, 192), QColor(64, 128, 64),
                                        QColor(128, 128, 64), QColor(64, 0, 128),
                                        QColor(128, 0, 64)};
} // namespace

QColor PaletteEntryColor(int index, const QPalette& palette) {
    // An index of -3 becomes 0, and 99 becomes 45.
    index = std::clamp(index, 0, PaletteEntryCount - 1);
    if (index < FirstSystemEntry)
        return StandardColor(index);
    // Index 20, for example, gives system colour 4 of the palette.
    if (index < FirstExtraEntry)
        return SystemColor(palette, index - FirstSystemEntry);
    return ExtraColors[static_cast<std::size_t>(index - FirstExtraEntry)];
}

} // namespace fbs
