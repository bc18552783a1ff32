#pragma once

#include <QColor>
#include <QPalette>

namespace fbs::test {

// A colour scheme far from the usual greys, so a picture or border that ignored the scheme
// would show up at once.
inline const QColor TestFace(20, 140, 60);
inline const QColor TestShadow(10, 40, 120);
inline const QColor TestHighlight(250, 230, 90);

inline QPalette testPalette() {
    QPalette palette;
    palette.setColor(QPalette::Button, TestFace);
    palette.setColor(QPalette::Dark, TestShadow);
    palette.setColor(QPalette::Light, TestHighlight);
    return palette;
}

} // namespace fbs::test
