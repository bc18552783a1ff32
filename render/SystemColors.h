#pragma once

#include <QColor>
#include <QPalette>

namespace fbs {

// The 16 standard colours by number, as the colour settings store them (0 black ... 7 light grey, 8
// dark grey ... 15 white). A number outside 0-15 gives an invalid QColor, so a damaged setting is
// easy to catch.
QColor StandardColor(int number);

// The system colours by the numbers the colour settings store. They follow the user's colour
// scheme, which on this desktop is the running style's QPalette; the roles were picked so that a
// bevel drawn from them matches the style's own buttons and frames:
//
//   number  system colour               palette role (group Active unless named)
//    0      scroll bar                  Midlight
//    1      desktop                     Dark
//    2      active caption              Highlight
//    3      inactive caption            Highlight, Inactive group
//    4      menu                        Window
//    5      window                      Base
//    6      window frame                Shadow
//    7      menu text                   WindowText
//    8      window text                 Text
//    9      caption text                HighlightedText
//   10      active border               Button
//   11      inactive border             Button, Inactive group
//   12      application workspace       Dark (what QMdiArea paints behind sub-windows)
//   13      highlight                   Highlight
//   14      highlight text              HighlightedText
//   15      button face                 Button
//   16      button shadow               Dark
//   17      grey (disabled) text        Text, Disabled group
//   18      button text                 ButtonText
//   19      inactive caption text       HighlightedText, Inactive group
//   20      button highlight            Light
//   21      3-D dark shadow             Shadow
//   22      3-D light                   Midlight
//   23      tool-tip text               ToolTipText
//   24      tool-tip background         ToolTipBase
namespace sys {
enum Color : int {
    ScrollBar = 0,
    Desktop = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    ButtonFace = 15,
    ButtonShadow = 16,
    GrayText = 17,
    ButtonText = 18,
    InactiveCaptionText = 19,
    ButtonHighlight = 20,
    DarkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBackground = 24,
};
inline constexpr int Count = 25;
} // namespace sys

// The colour that plays system colour `number` (0-24) in `palette`; an invalid QColor for any
// other number.
QColor SystemColor(const QPalette& palette, int number);

} // namespace fbs
