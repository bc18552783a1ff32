/*
 * Gives the primary screen's size in twips, falling back to 640 x 480 pixels when Qt reports no
 * screen.
 */
#include "ui/widgets/Screen.h"

#include "render/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace fbs {

QSize ScreenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(640, 480);
    return {twips(size.width()), twips(size.height())};
}

} // namespace fbs
