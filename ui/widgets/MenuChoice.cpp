/*
 * A label that serves as a menu entry. It keeps its chosen state, announces each change of that
 * state to assistive technology, and draws the style's focus frame over itself while it has the
 * focus.
 */
#include "ui/widgets/MenuChoice.h"

#include "ui/widgets/AccessibleControls.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace fbs {

MenuChoice::MenuChoice(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    InstallAccessibleControls();
    // It starts outside the tab order; its window gives the focus to the chosen entry.
    setFocusPolicy(Qt::NoFocus);
}

void MenuChoice::setChosen(bool chosen) {
    // Setting the same state again sends no event.
    if (chosen == chosen_)
        return;
    chosen_ = chosen;
    QAccessible::State changed;
    // The event names only the checked flag as changed; readers then ask state() for the new
    // value.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void MenuChoice::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(1, 1, -1, -1);
    focus.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

} // namespace fbs
