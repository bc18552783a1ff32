#include "ui/widgets/PictureBox.h"

#include "render/PainterSurface.h"
#include "render/Twips.h"

#include <QPaintEvent>
#include <QPainter>

namespace fbs {

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , backColor_(palette().color(QPalette::Button)) {}

void PictureBox::setBackColor(const QColor& color) {
    backColor_ = color;
    picture_.fill(color);
    update();
}

void PictureBox::draw(const std::function<void(Surface&)>& drawing) {
    if (picture_.size() != size()) {
        picture_ = QPixmap(size());
        picture_.fill(backColor_);
    }
    {
        QPainter painter(&picture_);
        painter.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
        PainterSurface surface(painter, backColor_);
        drawing(surface);
    }
    if (observer_)
        drawing(*observer_);
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), backColor_);
    painter.drawPixmap(0, 0, picture_);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    // Keep what was drawn; new area shows the background.
    QPixmap grown(size());
    grown.fill(backColor_);
    if (!picture_.isNull()) {
        QPainter painter(&grown);
        painter.drawPixmap(0, 0, picture_);
    }
    picture_ = grown;
    QWidget::resizeEvent(event);
    emit resized();
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit focused();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved();
    QWidget::mouseMoveEvent(event);
}

} // namespace fbs
