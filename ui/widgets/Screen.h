#pragma once

#include <QSize>

namespace fbs {

// Size of the primary screen in twips (what the classic Screen.Width/Height reported).
QSize ScreenSizeTwips();

} // namespace fbs
