/*
 * Implements the Surface operations on a QPainter whose units are twips. penOf turns dot counts
 * into twip pen widths, and filled boxes and pixels grow in TwipsPerPixel steps. Text either runs
 * in the painter's own font or is set one character to a cell of fixed width. The width from
 * setPenWidth applies to every later line, outline box and unfilled circle. The size from
 * setFontSize applies only inside drawText, which puts the painter's original font back before
 * returning.
 */
#include "render/PainterSurface.h"

namespace fbs {

PainterSurface::PainterSurface(QPainter& painter, const QColor& background)
    : painter_(painter)
    , background_(background) {}

PainterSurface::PainterSurface(QPainter& painter, const QColor& background, double twipsPerDot,
                               int cellWidth)
    : painter_(painter)
    , background_(background)
    , twipsPerDot_(twipsPerDot)
    , cellWidth_(cellWidth) {}

QPen PainterSurface::penOf(const QColor& color) const {
    // Draw widths count device pixels or printer dots, whatever the twips scale of the painter.
    QPen pen(color);
    // The width in dots times twipsPerDot_ gives the width in twips. For example, a width of 2
    // with twipsPerDot 15 makes a pen 30 twips wide.
    pen.setWidthF(drawWidth_ * twipsPerDot_);
    // Flat caps end each line exactly at its endpoints, so ruled lines meeting at a corner do not
    // stick out by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PainterSurface::clear() {
    // The viewport is in device pixels. Mapping it back through the inverted transform gives the
    // same area in twips, so the fill covers the whole device at any scale.
    const QRect device = painter_.transform().inverted().mapRect(painter_.viewport());
    painter_.fillRect(device, background_);
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2, const QColor& color) {
    painter_.setPen(penOf(color));
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterSurface::drawLineF(QPointF from, QPointF to, const QColor& color) {
    painter_.setPen(penOf(color));
    painter_.drawLine(QLineF(from, to));
}

void PainterSurface::drawBox(int x1, int y1, int x2, int y2, const QColor& color, bool filled) {
    // normalized() lets the two corners arrive in either order.
    const QRect rect = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
    if (filled) {
        // Both corners belong to the box, as one more pixel on each axis.
        painter_.fillRect(rect.adjusted(0, 0, TwipsPerPixel - 1, TwipsPerPixel - 1), color);
        return;
    }
    painter_.setPen(penOf(color));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(rect);
}

void PainterSurface::setPixel(int x, int y, const QColor& color) {
    // A pixel is a square TwipsPerPixel twips on a side, with its top-left corner at (x, y).
    painter_.fillRect(QRect(x, y, TwipsPerPixel, TwipsPerPixel), color);
}

void PainterSurface::drawCircle(int x, int y, int radius, const QColor& color, bool filled) {
    // A filled circle has no outline, so it is exactly `radius` wide and not half a pen wider.
    painter_.setPen(filled ? QPen(Qt::NoPen) : penOf(color));
    painter_.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPoint(x, y), radius, radius);
    // Leaves the painter without a brush, as drawBox's outline branch also does, so no fill
    // carries over into later shapes.
    painter_.setBrush(Qt::NoBrush);
}

void PainterSurface::setPenWidth(int width) {
    // A zero or negative width still draws a one-dot line.
    drawWidth_ = width < 1 ? 1 : width;
}

void PainterSurface::setFontSize(int height) {
    // A negative height becomes 0, which drawText reads as keeping the painter's font.
    fontSize_ = height < 0 ? 0 : height;
}

void PainterSurface::drawText(int x, int y, const QString& text, const QColor& color) {
    painter_.setPen(color);
    const QFont font = painter_.font();
    double cellWidth = cellWidth_;
    // A font sized in points reports a pixelSize() of -1, so it is left unscaled, and so are its
    // cells.
    if (fontSize_ > 0 && font.pixelSize() > 0) {
        // The pitch scales with the font.
        cellWidth = cellWidth_ * static_cast<double>(fontSize_) / font.pixelSize();
        // For example, 144-twip cells with a 240-unit font and a fontSize_ of 120 become 72-twip
        // cells.
        QFont sized = font;
        sized.setPixelSize(fontSize_);
        painter_.setFont(sized);
    }
    // A cell width of 0, from the screen constructor, lets the font's own advance place the text.
    if (cellWidth > 0) {
        printInCells(x, y, text, cellWidth);
    } else {
        const QFontMetrics metrics(painter_.font());
        // y is the top of the text, so the baseline lies one ascent below it.
        painter_.drawText(x, y + metrics.ascent(), text);
    }
    painter_.setFont(font);
}

void PainterSurface::printInCells(int x, int y, const QString& text, double cellWidth) {
    const QFontMetricsF metrics(painter_.font());
    const double baseline = y + metrics.ascent();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text.at(i);
        // A skipped space still uses up its cell, because each position comes from the index i.
        if (character.isSpace())
            continue;
        // Centred in its cell, so a font a little wider or narrower than the pitch never
        // drifts along the line.
        const double cell = x + cellWidth * static_cast<double>(i);
        // A glyph 120 twips wide in a 144-twip cell starts 12 twips into the cell.
        const double left = cell + (cellWidth - metrics.horizontalAdvance(character)) / 2;
        painter_.drawText(QPointF(left, baseline), QString(character));
    }
}

} // namespace fbs
