#pragma once

class QColor;
class QWidget;

namespace fbs {

// The colour of a caption's text.
void setTextColor(QWidget* widget, const QColor& color);
// The background a widget fills itself with, and its text colour.
void setColors(QWidget* widget, const QColor& background, const QColor& text);

} // namespace fbs
