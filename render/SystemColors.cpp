/*
 * Maps the colour numbers stored in the settings to colours: 0-15 to a fixed table of RGB values,
 * and 0-24 to a colour group and role looked up in the palette passed in. Both lookups check the
 * range first and return a default-constructed, invalid QColor for any other number.
 */
#include "render/SystemColors.h"

#include <array>

namespace fbs {

namespace {

// One entry per standard colour number, in number order, so the index is the stored number.
constexpr std::array<QRgb, 16> kStandardColors = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

// One palette position: the colour group and the role within it.
struct PaletteSlot {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Row n serves sys::Color n. Several numbers share a slot; for example, 1, 12 and 16 all read
// Active Dark.
constexpr std::array<PaletteSlot, sys::Count> kSystemColorSlots = {{
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Inactive, QPalette::Highlight},
    {QPalette::Active, QPalette::Window},
    {QPalette::Active, QPalette::Base},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::WindowText},
    {QPalette::Active, QPalette::Text},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Inactive, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Active, QPalette::Highlight},
    {QPalette::Active, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Button},
    {QPalette::Active, QPalette::Dark},
    {QPalette::Disabled, QPalette::Text},
    {QPalette::Active, QPalette::ButtonText},
    {QPalette::Inactive, QPalette::HighlightedText},
    {QPalette::Active, QPalette::Light},
    {QPalette::Active, QPalette::Shadow},
    {QPalette::Active, QPalette::Midlight},
    {QPalette::Active, QPalette::ToolTipText},
    {QPalette::Active, QPalette::ToolTipBase},
}};

} // namespace

QColor StandardColor(int number) {
    if (number < 0 || number >= static_cast<int>(kStandardColors.size()))
        return {};
    return QColor(kStandardColors[static_cast<std::size_t>(number)]);
}

QColor SystemColor(const QPalette& palette, int number) {
    // The bound is sys::Count, which is also the table's size, so every accepted number has a row.
    if (number < 0 || number >= sys::Count)
        return {};
    const PaletteSlot& slot = kSystemColorSlots[static_cast<std::size_t>(number)];
    // The palette passed in is read, not the application's, so one number can give different
    // colours for different palettes.
    return palette.color(slot.group, slot.role);
}

} // namespace fbs
