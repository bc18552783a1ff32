#pragma once

#include <QImage>

namespace fbs {

inline constexpr int IntervalPictureWidth = 14;
inline constexpr int IntervalPictureHeight = 9;

// The degree label of an interval code ("R", "b3", "#12", ...) as a 14 x 9 black-on-white
// picture, shown under each string of the viewer. Code 10 (a string that plays nothing) and
// any code outside 10-31 give a blank picture.
QImage IntervalPicture(int code);

} // namespace fbs
