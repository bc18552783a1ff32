#pragma once

#include "render/Surface.h"

#include <QLine>
#include <QList>
#include <QString>

namespace fbs::test {

// Records drawing calls as short texts ("Box 15,15,300,330 filled"), so tests can compare
// what a window drew with what it should have drawn. Both kinds of line are recorded as
// "Line": the whole-twip ends in x1..y2 (rounded for drawLineF) and the exact ends in `line`.
class RecordingSurface final : public Surface {
public:
    struct Call {
        QString op;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor color;
        bool filled = false;
        QString text;
        QLineF line;
    };

    void clear() override { record(QStringLiteral("Cls")); }
    void drawLine(int x1, int y1, int x2, int y2, const QColor& color) override {
        record(QStringLiteral("Line"), x1, y1, x2, y2, color);
        calls.last().line = QLineF(x1, y1, x2, y2);
    }
    void drawLineF(QPointF from, QPointF to, const QColor& color) override {
        const QLine rounded = QLineF(from, to).toLine();
        record(QStringLiteral("Line"), rounded.x1(), rounded.y1(), rounded.x2(), rounded.y2(),
               color);
        calls.last().line = QLineF(from, to);
    }
    void drawBox(int x1, int y1, int x2, int y2, const QColor& color, bool filled) override {
        record(QStringLiteral("Box"), x1, y1, x2, y2, color, filled);
    }
    void setPixel(int x, int y, const QColor& color) override {
        record(QStringLiteral("PSet"), x, y, x, y, color);
    }
    // "Circle": the centre in x1, y1 and the radius in x2.
    void drawCircle(int x, int y, int radius, const QColor& color, bool filled) override {
        record(QStringLiteral("Circle"), x, y, radius, 0, color, filled);
    }
    void setPenWidth(int width) override { record(QStringLiteral("DrawWidth"), width); }
    void setFontSize(int height) override { record(QStringLiteral("FontSize"), height); }
    void drawText(int x, int y, const QString& text, const QColor& color) override {
        record(QStringLiteral("Print"), x, y, x, y, color, false, text);
    }

    QList<Call> calls;

private:
    void record(const QString& op, int x1 = 0, int y1 = 0, int x2 = 0, int y2 = 0,
                const QColor& color = {}, bool filled = false, const QString& text = {}) {
        calls.append(Call{op, x1, y1, x2, y2, color, filled, text, {}});
    }
};

} // namespace fbs::test
