/*
 * Shows the wait pointer over the whole application; RestoreDefaultPointer pops every stacked
 * override, so nested ShowHourglass calls end with one restore.
 */
#include "ui/widgets/Pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace fbs {

void ShowHourglass() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void RestoreDefaultPointer() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace fbs
