#include "ui/widgets/PictureBox.h"

#include "render/PainterSurface.h"
#include "render/Twips.h"
#include "ui/widgets/Zoom.h"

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

// The picture has a pixel for each of the screen's, so that lines and text drawn on it are as
// sharp as the screen allows.
QPixmap PictureBox::blankPicture() const {
    const qreal ratio = devicePixelRatioF();
    QPixmap blank(size() * ratio);
    blank.setDevicePixelRatio(ratio);
    blank.fill(backColor_);
    return blank;
}

void PictureBox::draw(const std::function<void(Surface&)>& drawing) {
    if (picture_.deviceIndependentSize() != QSizeF(size()) ||
        picture_.devicePixelRatio() != devicePixelRatioF())
        picture_ = blankPicture();
    {
        QPainter painter(&picture_);
        // Drawings are designed in twips; a larger window draws them larger, not enlarged.
        const double scale = ZoomOf(*this).factor() / TwipsPerPixel;
        painter.scale(scale, scale);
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
    QPixmap grown = blankPicture();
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
