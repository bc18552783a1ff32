/*
 * Provides a 1×1 frameless tool window that RestoreChordWindowFocus shows and hides at once, far
 * off-screen, then moves back to the origin, before re-enabling and focusing the chord list and
 * then the viewer.
 */
#include "app/frmBugFix.h"

#include "app/Program.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

namespace fbs {

frmBugFix::frmBugFix(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(ProgramTitle);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    resize(1, 1);
}

namespace {

void enableAndFocus(QWidget* window) {
    if (!window)
        return;
    window->setEnabled(true);
    window->activateWindow();
    window->setFocus();
}

} // namespace

void RestoreChordWindowFocus(frmBugFix* bugFix, QWidget* chordList, QWidget* viewer) {
    if (bugFix) {
        const QSize screen = ScreenSizeTwips();
        // ScreenSizeTwips is in twips, so pixels converts it; the window's corner lands on the
        // screen's bottom-right edge, outside the visible area.
        bugFix->move(pixels(screen.width()), pixels(screen.height()));
        bugFix->show();
        bugFix->hide();
        bugFix->move(0, 0);
    }
    enableAndFocus(chordList);
    // The viewer is handled last, so when both windows exist it is the one left active and
    // focused.
    enableAndFocus(viewer);
}

} // namespace fbs
