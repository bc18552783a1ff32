/*
 * Carries out Surface drawing calls on a QPainter whose user units are twips, as set by its owner.
 * Pen widths and single points are sized in whole device pixels by multiplying by TwipsPerPixel,
 * and filled boxes are grown by a pixel so both given corners are covered.
 */
#include "present/PainterSurface.h"

#include "platform/Twips.h"

namespace fbs {

PainterSurface::PainterSurface(QPainter& painter, const QColor& background)
    : painter_(painter)
    , background_(background) {}

QPen PainterSurface::penOf(const QColor& color) const {
    // Draw widths count device pixels, whatever the twips scale of the painter.
    QPen pen(color);
    // A draw width of 2 becomes 2 * TwipsPerPixel units, two device pixels; the flat cap keeps
    // lines from reaching past their end points.
    pen.setWidthF(drawWidth_ * TwipsPerPixel);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void PainterSurface::Cls() {
    // Mapping the viewport back through the inverse transform gives the whole visible area in user
    // units, so the fill covers it whatever the scale.
    const QRect device = painter_.transform().inverted().mapRect(painter_.viewport());
    painter_.fillRect(device, background_);
}

void PainterSurface::Line(int x1, int y1, int x2, int y2, const QColor& color) {
    painter_.setPen(penOf(color));
    painter_.drawLine(x1, y1, x2, y2);
}

void PainterSurface::Box(int x1, int y1, int x2, int y2, const QColor& color, bool filled) {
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

void PainterSurface::PSet(int x, int y, const QColor& color) {
    painter_.fillRect(QRect(x, y, TwipsPerPixel, TwipsPerPixel), color);
}

void PainterSurface::SetDrawWidth(int width) {
    // Widths below 1, zero and negatives included, are raised to 1.
    drawWidth_ = width < 1 ? 1 : width;
}

void PainterSurface::Print(int x, int y, const QString& text, const QColor& color) {
    painter_.setPen(color);
    const QFontMetrics metrics(painter_.font());
    // y is the top of the text, while drawText takes a baseline, so the font's ascent is added.
    painter_.drawText(x, y + metrics.ascent(), text);
}

} // namespace fbs
