/*
 * Both helpers copy the widget's palette, change the text role (and the window role in setColors)
 * and set it back; setColors also turns on auto-fill, without which the Window colour would not be
 * painted behind the widget.
 */
#include "ui/widgets/WidgetColors.h"

#include <QPalette>
#include <QWidget>

namespace fbs {

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setColors(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace fbs
