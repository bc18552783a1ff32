#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

namespace fbs {

// Where pictures, diagrams and pages are drawn, in twips from the top-left corner. The same
// drawing code serves the screen (a persistent picture), paper and the recorder in tests.
class Surface {
public:
    virtual ~Surface() = default;

    // Clears everything to the background colour.
    virtual void clear() = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2, const QColor& color) = 0;
    // A line whose ends need not fall on whole twips: staves divided into equal measures put
    // their barlines at fractions of a twip, and rounding each would add up along the staff.
    virtual void drawLineF(QPointF from, QPointF to, const QColor& color) = 0;
    // A rectangle with corners (x1, y1) and (x2, y2), both inside it; filled or outlined.
    virtual void drawBox(int x1, int y1, int x2, int y2, const QColor& color, bool filled) = 0;
    virtual void setPixel(int x, int y, const QColor& color) = 0;
    // A circle around (x, y); filled, or outlined at the pen width.
    virtual void drawCircle(int x, int y, int radius, const QColor& color, bool filled) = 0;
    // Pen width in pixels (screen) or printer dots.
    virtual void setPenWidth(int width) = 0;
    // Text from now on in a font `height` twips high, a fixed pitch scaled alike; 0 for the
    // surface's own font.
    virtual void setFontSize(int height) = 0;
    // Text with its top-left corner at (x, y).
    virtual void drawText(int x, int y, const QString& text, const QColor& color) = 0;
};

} // namespace fbs
