#include "ui/widgets/ToolbarButton.h"

#include "ui/widgets/AccessibleControls.h"

#include <QAccessible>
#include <QEvent>
#include <QMouseEvent>

namespace fbs {

namespace {
// Tells assistive technology that the face's `changed` states are different now.
void announceState(QWidget* face, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(face, changed);
    QAccessible::updateAccessibility(&event);
}
} // namespace

ToolbarButton::ToolbarButton(QWidget* parent)
    : QWidget(parent) {
    // Moves without a button held light the face and offer its tool tip.
    setMouseTracking(true);
    InstallAccessibleControls();
}

void ToolbarButton::setUsable(bool usable) {
    if (usable == usable_)
        return;
    usable_ = usable;
    QAccessible::State changed;
    changed.disabled = true;
    announceState(this, changed);
}

void ToolbarButton::setLatched(bool latched) {
    if (latched == latched_)
        return;
    latched_ = latched;
    QAccessible::State changed;
    changed.pressed = true;
    announceState(this, changed);
}

void ToolbarButton::setLook(Look look) {
    if (look == look_)
        return;
    const Look previous = look_;
    look_ = look;
    if ((look == Look::Pressed) != (previous == Look::Pressed)) {
        QAccessible::State changed;
        changed.pressed = true;
        announceState(this, changed);
    }
    emit lookChanged(look, previous);
}

void ToolbarButton::click() {
    if (usable_)
        emit clicked();
}

bool ToolbarButton::onFace(const QMouseEvent& event) const {
    // Edges included: a face's last pixel column and row belong to it.
    const QPoint at = event.position().toPoint();
    return PointInRect(twips(at.x()), twips(at.y()), 0, 0, twips(width()), twips(height()));
}

void ToolbarButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    emit leftButtonDown();
    if (!usable_)
        return;
    pressed_ = true;
    if (onFace(*event))
        setLook(Look::Pressed);
}

void ToolbarButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A quick second press is a press like the first.
    mousePressEvent(event);
}

void ToolbarButton::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    const bool on = onFace(*event);
    if (pressed_ && event->buttons().testFlag(Qt::LeftButton))
        setLook(on ? Look::Pressed : Look::Resting);
    else if (event->buttons() == Qt::NoButton && lightsUnderPointer_ && on && usable_ &&
             look_ == Look::Resting)
        setLook(Look::Highlighted);
}

void ToolbarButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool left = event->button() == Qt::LeftButton;
    const bool armed = left && pressed_ && onFace(*event);
    if (left) {
        pressed_ = false;
        setLook(armed && lightsUnderPointer_ ? Look::Highlighted : Look::Resting);
    }
    emit released();
    if (armed)
        click();
}

void ToolbarButton::leaveEvent(QEvent* event) {
    // The light follows the pointer out, however fast it left.
    if (look_ == Look::Highlighted)
        rest();
    QWidget::leaveEvent(event);
}

bool ToolbarButton::event(QEvent* event) {
    // Another window became active: the light goes out with the window's activity.
    if (event->type() == QEvent::WindowDeactivate && look_ == Look::Highlighted)
        rest();
    return QWidget::event(event);
}

} // namespace fbs
