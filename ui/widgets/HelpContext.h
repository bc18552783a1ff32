#pragma once

class QWidget;

namespace fbs {

// Each window names the help topic F1 opens in it by the topic's context number.
void SetHelpContext(QWidget& window, int context);

// The context number of the window `widget` stands in: the nearest named widget from `widget`
// up to its window (a sub-window of the main window's area counts as the window it holds).
// 0, the contents, for a window that names none.
int HelpContextAt(const QWidget* widget);

} // namespace fbs
