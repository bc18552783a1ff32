/*
 * Turns text pictures into RGB32 images, one pixel per character. Each character is looked up as a
 * colour code: 'l', 'd' and 'b' take the palette's system colours, and the digits and 'A'-'F' take
 * the standard colours. The shape is checked before any pixel is written. Every failure throws
 * std::invalid_argument, with rows and columns counted from 1. CopyAtSize then crops or pads an
 * image onto a background of a given size.
 */
#include "render/PictureRows.h"

#include "render/SystemColors.h"

#include <QPainter>
#include <stdexcept>
#include <string>

namespace fbs {

namespace {

[[noreturn]] void refuseRows(const std::string& why) {
    throw std::invalid_argument("picture rows: " + why);
}

// An invalid QColor marks a code outside the table, and RenderPictureRows turns it into an error.
// For example, 'C' gives standard colour 12, while a lowercase 'c' is refused.
QColor colorOfCode(char code, const QPalette& palette) {
    switch (code) {
    case 'l':
        return SystemColor(palette, sys::ButtonFace);
    case 'd':
        return SystemColor(palette, sys::ButtonShadow);
    case 'b':
        return SystemColor(palette, sys::ButtonHighlight);
    default:
        break;
    }
    if (code >= '0' && code <= '9')
        return StandardColor(code - '0');
    if (code >= 'A' && code <= 'F')
        return StandardColor(code - 'A' + 10);
    return {};
}

void checkShape(PictureRows rows) {
    // An empty first row is refused here, which also refuses rows that are all empty, since every
    // row must match row 1.
    if (rows.empty() || rows.front().empty())
        refuseRows("the picture is empty");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Every row is compared with row 1, and the first row of a different length is the one
        // reported.
        if (rows[i].size() != rows.front().size())
            refuseRows("row " + std::to_string(i + 1) + " is " + std::to_string(rows[i].size()) +
                       " pixels long, row 1 is " + std::to_string(rows.front().size()));
    }
}

} // namespace

QImage RenderPictureRows(PictureRows rows, const QPalette& palette, bool mirrored) {
    checkShape(rows);
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const char code = row[static_cast<std::size_t>(x)];
            const QColor color = colorOfCode(code, palette);
            if (!color.isValid())
                refuseRows("row " + std::to_string(y + 1) + " has the unknown colour code '" +
                           code + "' at column " + std::to_string(x + 1));
            // Mirroring writes column x to width-1-x, so in a 32-pixel row column 0 lands at
            // column 31.
            image.setPixelColor(mirrored ? width - 1 - x : x, y, color);
        }
    }
    return image;
}

QImage CopyAtSize(const QImage& source, int width, int height, const QColor& background) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("picture copy: size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " holds no pixel");
    QImage copy(width, height, QImage::Format_RGB32);
    // Filling first leaves the background wherever the source is smaller than the copy. A larger
    // source is clipped at the copy's edges.
    copy.fill(background);
    QPainter painter(&copy);
    painter.drawImage(0, 0, source);
    return copy;
}

} // namespace fbs
