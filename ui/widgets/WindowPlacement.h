#pragma once

#include <QPoint>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace fbs {

// Top-left (twips) that centres a window of windowSize (twips) on a client area of
// clientPixels, raised by half of controlHeight; never above or left of the area.
QPoint CenteredPosition(QSize clientPixels, QSize windowSize, int controlHeight = 0);

// Centres window on reference's client area (the screen when reference is null), raised by
// half the height of control when one is given.
void CenterWindow(const QWidget* reference, QWidget* window, const QWidget* control = nullptr);

// Puts a window into the main window's area as a sub-window of fixed size that the user can
// move but not resize, minimise or close: the chord windows live as long as the program.
QMdiSubWindow* AddFixedSubWindow(QMdiArea* area, QWidget* window);

} // namespace fbs
