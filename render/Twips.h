#pragma once

namespace fbs {

// Window and page geometry is designed in twips (1440 per inch); the screen is taken as
// 15 twips per pixel, so every designed size maps to whole pixels.
inline constexpr int TwipsPerPixel = 15;

// Text on paper and in chord diagrams is set at a fixed pitch, so that no layout measures its
// font: 144 twips a character (ten to the inch) and 240 twips a line (12 points).
inline constexpr int CharWidth = 144;
inline constexpr int TextLine = 240;

constexpr int twips(int pixels) {
    return pixels * TwipsPerPixel;
}
constexpr int pixels(int twipCount) {
    return twipCount / TwipsPerPixel;
}

} // namespace fbs

namespace fbs {

// True when (x, y) lies in the rectangle, edges included, as the button code tests a pointer.
constexpr bool PointInRect(int x, int y, int left, int top, int width, int height) {
    return left <= x && x <= left + width && top <= y && y <= top + height;
}

} // namespace fbs
