#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <span>
#include <string_view>

namespace fbs {

// A picture written as text rows of equal length, one character a pixel, row 1 at the top:
//   "l" button face, "d" button shadow, "b" button highlight (the user's 3-D colours),
//   "0"-"9", "A"-"F" standard colours 0-15.
// Pictures kept this way are redrawn in whatever colours the user's scheme has, so disabled
// buttons never stand out from the toolbar around them.
using PictureRows = std::span<const std::string_view>;

// Draws the rows with the palette's 3-D colours; `mirrored` flips left and right (the
// left-handed pictures). Throws std::invalid_argument for no rows, rows of unequal or zero
// length, or a character outside the code table.
QImage RenderPictureRows(PictureRows rows, const QPalette& palette, bool mirrored = false);

// The top-left `width` x `height` pixels of `source`; whatever the source does not cover
// shows `background`. Toolbars lay buttons out from these sizes, whatever the art's size.
// Throws std::invalid_argument for a size without pixels.
QImage CopyAtSize(const QImage& source, int width, int height, const QColor& background);

} // namespace fbs
