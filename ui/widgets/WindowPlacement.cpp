/*
 * Places and sizes windows: centring on a client area or the screen, putting the chord viewer
 * clear of the chord list, setting a window beside another on its screen, and adding fixed-size
 * MDI sub-windows. CenteredPosition does its arithmetic in twips. CenterWindow and ViewerPosition
 * call it and convert to and from pixels through twips() and pixels().
 */
#include "ui/widgets/WindowPlacement.h"

#include "render/Twips.h"
#include "ui/widgets/Screen.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace fbs {

QPoint CenteredPosition(QSize clientPixels, QSize windowSize, int controlHeight) {
    const int clientWidth = twips(clientPixels.width());
    const int clientHeight = twips(clientPixels.height());
    // Worked case: a client of 8000×6000 twips, a window of 4000×2000 and a control of 600 give
    // top 3000 − 1000 − 300 = 1700 and left 4000 − 2000 = 2000.
    const int top = clientHeight / 2 - windowSize.height() / 2 - controlHeight / 2;
    const int left = clientWidth / 2 - windowSize.width() / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

QPoint ViewerPosition(QSize workspace, QRect list, QSize viewer) {
    // The workspace goes in as pixels and the viewer as twips, and the twips result is turned back
    // into pixels, so the rounding is the same as CenterWindow's.
    const QPoint centredTwips =
        CenteredPosition(workspace, QSize(twips(viewer.width()), twips(viewer.height())));
    const QPoint centred(pixels(centredTwips.x()), pixels(centredTwips.y()));
    if (!QRect(centred, viewer).intersects(list))
        return centred;
    // Beside the list, it keeps the distance the list keeps from the workspace's corner.
    const int right = list.x() + list.width() + list.x();
    if (right + viewer.width() <= workspace.width()) {
        const int space = workspace.width() - right;
        return {right + (space - viewer.width()) / 2, centred.y()};
    }
    const int below = list.y() + list.height() + list.y();
    if (below + viewer.height() <= workspace.height()) {
        const int space = workspace.height() - below;
        return {centred.x(), below + (space - viewer.height()) / 2};
    }
    // With no room on either side, the viewer sits at the top against the right edge, or at x 0
    // when it is wider than the workspace.
    return {std::max(workspace.width() - viewer.width(), 0), 0};
}

void CenterWindow(const QWidget* reference, QWidget* window, const QWidget* control) {
    const QSize client =
        reference ? reference->contentsRect().size()
                  : QSize(pixels(ScreenSizeTwips().width()), pixels(ScreenSizeTwips().height()));
    const QSize windowSize(twips(window->frameGeometry().width()),
                           twips(window->frameGeometry().height()));
    const int controlHeight = control ? twips(control->height()) : 0;
    const QPoint topLeft = CenteredPosition(client, windowSize, controlHeight);
    window->move(pixels(topLeft.x()), pixels(topLeft.y()));
}

void PlaceBeside(const QWidget* reference, QWidget* window) {
    const QRect beside = reference->frameGeometry();
    const QScreen* shownOn = reference->screen();
    // Without a screen, the bounds are effectively unlimited, so only the reference's own frame
    // decides the place.
    const QRect screen = shownOn ? shownOn->availableGeometry() : QRect(0, 0, INT_MAX, INT_MAX);
    const int width = window->frameGeometry().width();
    // QRect::right() is left + width − 1, so adding 1 gives the first pixel past the reference: x
    // 100 and width 200 give right 299 and left 300.
    int left = beside.right() + 1;
    if (left + width > screen.right() + 1)
        left = beside.left() - width;
    window->move(std::max(left, screen.left()), std::max(beside.top(), screen.top()));
}

QMdiSubWindow* AddFixedSubWindow(QMdiArea* area, QWidget* window) {
    QMdiSubWindow* sub =
        area->addSubWindow(window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Removing the system menu takes away the sub-window's menu actions. The fixed size taken from
    // sizeHint stops the user from resizing it.
    sub->setSystemMenu(nullptr);
    sub->setFixedSize(sub->sizeHint());
    return sub;
}

} // namespace fbs
