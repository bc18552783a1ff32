#pragma once

#include "render/Surface.h"

#include <QColor>
#include <QPalette>
#include <QString>
#include <functional>
#include <optional>

namespace fbs {

// Draws bevelled (3-D) rectangles on any surface: a bevelled border in the chosen colour
// scheme, an etched frame, a button border (raised or pressed), a dialog border, or the
// erasure of a bevelled border. The surface is passed to every drawing and never kept.
//
// There is no initialisation: every property starts at 0 and the three scheme colours start
// black, so a box drawn before ColorScheme is set shows black lines and one drawn before
// BorderBevelWidth is set shows no bevel at all.
//
// Geometry is in twips (15 to the pixel). A line does not colour its end point, so lines
// that must reach their last pixel are drawn one pixel (15 twips) longer.
//
// System colours (button face, shadow, highlight) are looked up in the palette each time a
// box is drawn, so a box drawn after the user changes the colour scheme follows it. The
// table of system colours and their palette roles is in render/SystemColors.h.
class BevelPainter {
public:
    // How a refused property value is reported; windows show it in a plain message box.
    using RefusalReporter = std::function<void(const QString& message)>;

    explicit BevelPainter(RefusalReporter reportRefusal);

    // System colours come from this palette instead of the application's.
    void setPalette(const QPalette& palette) { palette_ = palette; }

    // 0 = the system's 3-D colours, 1 = fixed greys; other values change nothing. Reads 0
    // while the highlight is the system button highlight, 1 otherwise.
    int ColorScheme() const;
    void setColorScheme(int scheme);
    // 0 = raised, 1 = inset; stored as given.
    int BorderType() const { return borderType_; }
    void setBorderType(int type) { borderType_ = type; }
    // 1 or 2 pixels; any other value is refused and reported, keeping the old width.
    int BorderBevelWidth() const { return bevelWidth_; }
    void setBorderBevelWidth(int width);

    int Left() const { return left_; }
    void setLeft(int left) { left_ = left; }
    int Top() const { return top_; }
    void setTop(int top) { top_ = top; }
    int Width() const { return width_; }
    void setWidth(int width) { width_ = width; }
    int Height() const { return height_; }
    void setHeight(int height) { height_ = height; }

    void DrawBorder(Surface& obj) const;
    void DrawFrame(Surface& obj) const;
    void DrawWindowsButtonBorder(Surface& obj) const;
    void DrawWindowsDialogBorder(Surface& obj) const;
    void EraseBorder(Surface& obj) const;

private:
    // A scheme colour: either a system colour number, resolved when drawing, or a fixed one.
    struct Shade {
        std::optional<int> systemNumber;
        QColor fixed = Qt::black;
    };

    QColor resolve(const Shade& shade) const;
    QColor systemColor(int number) const;
    void drawTopLeftBevel(Surface& obj, const QColor& color) const;
    void drawBottomRightBevel(Surface& obj, const QColor& color) const;
    // The outer black (or highlight) edge along the right and bottom, one pixel long each way.
    void drawOuterBottomRight(Surface& obj, const QColor& color) const;
    // The inner edge along the right and bottom, one pixel inside the outer one.
    void drawInnerBottomRight(Surface& obj, const QColor& color) const;
    // The outer edge along the top and left.
    void drawOuterTopLeft(Surface& obj, const QColor& color) const;
    // The inner edge along the top and left, one pixel inside the outer one.
    void drawInnerTopLeft(Surface& obj, const QColor& color) const;

    RefusalReporter reportRefusal_;
    std::optional<QPalette> palette_;
    Shade face_;
    Shade highlight_;
    Shade shadow_;
    int borderType_ = 0;
    int bevelWidth_ = 0;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace fbs
