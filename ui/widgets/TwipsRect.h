#pragma once

#include "render/Twips.h"

#include <QRect>

namespace fbs {

// A control's designed place and size, from twips to the screen's pixels.
inline QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

} // namespace fbs
