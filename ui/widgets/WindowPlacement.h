#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace fbs {

// Top-left (twips) that centres a window of windowSize (twips) on a client area of
// clientPixels, raised by half of controlHeight; never above or left of the area.
QPoint CenteredPosition(QSize clientPixels, QSize windowSize, int controlHeight = 0);

// Top-left (pixels) of the viewer, of frame size `viewer`, in a workspace of the given size
// that holds the chord list's frame at `list`. The viewer is centred as long as that leaves the
// list uncovered; else it goes beside the list (to its right, else below it) when there is room,
// and otherwise to the workspace's top right corner: it then covers as little of the list as
// it can, from the top, away from the totals and buttons at the list's foot.
QPoint ViewerPosition(QSize workspace, QRect list, QSize viewer);

// Centres window on reference's client area (the screen when reference is null), raised by
// half the height of control when one is given.
void CenterWindow(const QWidget* reference, QWidget* window, const QWidget* control = nullptr);

// Moves a window beside another, to its right when the screen has room there, else to its left,
// and never off the screen's left or top.
void PlaceBeside(const QWidget* reference, QWidget* window);

// Puts a window into the main window's area as a sub-window of fixed size that the user can
// move but not resize, minimise or close: the chord windows live as long as the program.
QMdiSubWindow* AddFixedSubWindow(QMdiArea* area, QWidget* window);

} // namespace fbs
