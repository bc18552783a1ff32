/*
 * Provides the hidden helper window and the routine that flashes it off screen after a modal
 * window closes, then enables and focuses the chord list and then the viewer, so the viewer ends
 * up active.
 */
#include "ui/shell/FocusReturnWindow.h"

#include "platform/Program.h"
#include "render/Twips.h"
#include "ui/widgets/Screen.h"

namespace fbs {

FocusReturnWindow::FocusReturnWindow(QWidget* parent)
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

void RestoreChordWindowFocus(FocusReturnWindow* bugFix, QWidget* chordList, QWidget* viewer) {
    if (bugFix) {
        const QSize screen = ScreenSizeTwips();
        // The screen size comes in twips and is converted to pixels, which places the window just
        // past the bottom-right corner.
        bugFix->move(pixels(screen.width()), pixels(screen.height()));
        bugFix->show();
        bugFix->hide();
        bugFix->move(0, 0);
    }
    enableAndFocus(chordList);
    enableAndFocus(viewer);
}

} // namespace fbs
