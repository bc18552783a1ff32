#pragma once

#include "render/Surface.h"
#include "render/Twips.h"

#include <QPainter>

namespace fbs {

// A Surface over any QPainter whose user units have been scaled to twips by the owner.
class PainterSurface final : public Surface {
public:
    // For the screen: pen widths count pixels, and text runs in the painter's font.
    PainterSurface(QPainter& painter, const QColor& background);
    // For paper: pen widths count printer dots of twipsPerDot twips, and every character of a
    // text takes a cell of cellWidth twips, whatever the font's own advance, so that pages laid
    // out at a fixed pitch line up with any fixed-pitch font.
    PainterSurface(QPainter& painter, const QColor& background, double twipsPerDot, int cellWidth);

    void clear() override;
    void drawLine(int x1, int y1, int x2, int y2, const QColor& color) override;
    void drawLineF(QPointF from, QPointF to, const QColor& color) override;
    void drawBox(int x1, int y1, int x2, int y2, const QColor& color, bool filled) override;
    void setPixel(int x, int y, const QColor& color) override;
    void drawCircle(int x, int y, int radius, const QColor& color, bool filled) override;
    void setPenWidth(int width) override;
    void setFontSize(int height) override;
    void drawText(int x, int y, const QString& text, const QColor& color) override;

private:
    QPen penOf(const QColor& color) const;
    void printInCells(int x, int y, const QString& text, double cellWidth);

    QPainter& painter_;
    QColor background_;
    double twipsPerDot_ = TwipsPerPixel;
    int cellWidth_ = 0; // 0: the font's own advance
    int drawWidth_ = 1;
    int fontSize_ = 0; // 0: the painter's own font
};

} // namespace fbs
