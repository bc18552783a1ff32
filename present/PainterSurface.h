#pragma once

#include "present/Surface.h"

#include <QPainter>

namespace fbs {

// A Surface over any QPainter whose user units have been scaled to twips by the owner.
class PainterSurface final : public Surface {
public:
    PainterSurface(QPainter& painter, const QColor& background);

    void Cls() override;
    void Line(int x1, int y1, int x2, int y2, const QColor& color) override;
    void Box(int x1, int y1, int x2, int y2, const QColor& color, bool filled) override;
    void PSet(int x, int y, const QColor& color) override;
    void SetDrawWidth(int width) override;
    void Print(int x, int y, const QString& text, const QColor& color) override;

private:
    QPen penOf(const QColor& color) const;

    QPainter& painter_;
    QColor background_;
    int drawWidth_ = 1;
};

} // namespace fbs
