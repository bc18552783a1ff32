#pragma once

#include <QSize>

namespace fbs {

// Size of the primary screen in twips, the unit every window placement uses.
QSize ScreenSizeTwips();

} // namespace fbs
