/*
 * Draws raised, inset, framed and button-style borders on a Surface around the rectangle held in
 * left_, top_, width_ and height_, in twips. Each colour is a Shade holding either a system colour
 * number or a fixed colour; resolve() turns it into a QColor, looking system colours up in the
 * painter's own palette when it has one, else in the application's. setColorScheme() fills all
 * three shades at once, and setBorderBevelWidth() accepts only 1 or 2, sending any other value to
 * the refusal callback. borderType_ decides which side of a bevel gets the shadow and which the
 * highlight.
 */
#include "render/BevelPainter.h"

#include "render/SystemColors.h"
#include "render/Twips.h"

#include <QGuiApplication>
#include <utility>

namespace fbs {

namespace {

// One device pixel in twips; the bevel loops step outward and inward by this much.
constexpr int Px = TwipsPerPixel;

enum BorderTypes : int { Raised = 0, Inset = 1 };
enum Schemes : int { SystemScheme = 0, GreyScheme = 1 };

} // namespace

BevelPainter::BevelPainter(RefusalReporter reportRefusal)
    : reportRefusal_(std::move(reportRefusal)) {}

// The scheme is read back from the highlight shade alone: a system ButtonHighlight means the
// system scheme, anything else reads as grey.
int BevelPainter::ColorScheme() const {
    return highlight_.systemNumber == sys::ButtonHighlight ? SystemScheme : GreyScheme;
}

// A scheme other than the two known ones leaves all three shades unchanged and reports nothing.
void BevelPainter::setColorScheme(int scheme) {
    if (scheme == SystemScheme) {
        face_ = {sys::ButtonFace, {}};
        highlight_ = {sys::ButtonHighlight, {}};
        shadow_ = {sys::ButtonShadow, {}};
    } else if (scheme == GreyScheme) {
        face_ = {std::nullopt, QColor(192, 192, 192)};
        highlight_ = {std::nullopt, QColor(255, 255, 255)};
        shadow_ = {std::nullopt, QColor(128, 128, 128)};
    }
}

// Any other width keeps the previous one; the refusal is reported only when a reporter was given.
void BevelPainter::setBorderBevelWidth(int width) {
    if (width == 1 || width == 2) {
        bevelWidth_ = width;
        return;
    }
    if (reportRefusal_)
        reportRefusal_(QStringLiteral("Invalid Border Bevel Width: ") + QString::number(width));
}

// The palette is looked up on each call, so later palette changes show in the next drawing.
QColor BevelPainter::systemColor(int number) const {
    return SystemColor(palette_ ? *palette_ : QGuiApplication::palette(), number);
}

QColor BevelPainter::resolve(const Shade& shade) const {
    return shade.systemNumber ? systemColor(*shade.systemNumber) : shade.fixed;
}

void BevelPainter::drawTopLeftBevel(Surface& obj, const QColor& color) const {
    // With a bevel width of 2, d takes 0 and Px: two lines per side, each one pixel further in and
    // one pixel shorter at its far end.
    for (int d = 0; d < bevelWidth_ * Px; d += Px) {
        obj.drawLine(left_ + d, top_ + d, left_ + width_ + Px - d, top_ + d, color);
        obj.drawLine(left_ + d, top_ + d, left_ + d, top_ + height_ + Px - d, color);
    }
}

void BevelPainter::drawBottomRightBevel(Surface& obj, const QColor& color) const {
    // The bottom line runs from left_ + d while the right line starts at top_ + d, so each inner
    // line stays inside the one before it.
    for (int d = 0; d < bevelWidth_ * Px; d += Px) {
        obj.drawLine(left_ + d, top_ + height_ - d, left_ + width_ + Px - d, top_ + height_ - d,
                     color);
        obj.drawLine(left_ + width_ - d, top_ + d, left_ + width_ - d, top_ + height_ + Px - d,
                     color);
    }
}

void BevelPainter::drawOuterBottomRight(Surface& obj, const QColor& color) const {
    const int right = left_ + width_;
    const int bottom = top_ + height_;
    // Both lines reach one pixel past the corner, so the bottom-right pixel is covered.
    obj.drawLine(right, top_, right, bottom + Px, color);
    obj.drawLine(left_, bottom, right + Px, bottom, color);
}

void BevelPainter::drawInnerBottomRight(Surface& obj, const QColor& color) const {
    const int right = left_ + width_;
    const int bottom = top_ + height_;
    obj.drawLine(right - Px, top_ + Px, right - Px, bottom, color);
    obj.drawLine(left_ + Px, bottom - Px, right, bottom - Px, color);
}

void BevelPainter::drawOuterTopLeft(Surface& obj, const QColor& color) const {
    obj.drawLine(left_, top_, left_ + width_, top_, color);
    obj.drawLine(left_, top_, left_, top_ + height_, color);
}

void BevelPainter::drawInnerTopLeft(Surface& obj, const QColor& color) const {
    // Inset by one pixel from the outer top-left lines and stopping a pixel short of the far
    // edges.
    obj.drawLine(left_ + Px, top_ + Px, left_ + width_ - Px, top_ + Px, color);
    obj.drawLine(left_ + Px, top_ + Px, left_ + Px, top_ + height_ - Px, color);
}

void BevelPainter::DrawBorder(Surface& obj) const {
    obj.setPenWidth(1);
    // Raised paints bottom-right before top-left, so the highlight wins the top-right and
    // bottom-left corner pixels both bevels touch; inset reverses the order, so its highlight
    // bottom-right wins them instead.
    if (borderType_ == Raised) {
        drawBottomRightBevel(obj, resolve(shadow_));
        drawTopLeftBevel(obj, resolve(highlight_));
    } else if (borderType_ == Inset) {
        drawTopLeftBevel(obj, resolve(shadow_));
        drawBottomRightBevel(obj, resolve(highlight_));
    }
}

void BevelPainter::EraseBorder(Surface& obj) const {
    obj.setPenWidth(1);
    const QColor face = resolve(face_);
    // The same two bevel routines as DrawBorder, in the face colour, cover the pixels a border of
    // the current bevel width drew.
    drawTopLeftBevel(obj, face);
    drawBottomRightBevel(obj, face);
}

void BevelPainter::DrawFrame(Surface& obj) const {
    obj.setPenWidth(1);
    const QColor highlight = resolve(highlight_);
    drawInnerTopLeft(obj, highlight);
    drawOuterBottomRight(obj, highlight);
    // The shadow box, one pixel smaller at the bottom-right, is drawn last over the highlight
    // lines, giving an etched line pair.
    obj.drawBox(left_, top_, left_ + width_ - Px, top_ + height_ - Px, resolve(shadow_), false);
}

void BevelPainter::DrawWindowsButtonBorder(Surface& obj) const {
    obj.setPenWidth(1);
    // Button borders always use system colours and black, whichever scheme the shades hold.
    const QColor black = Qt::black;
    const QColor shadow = systemColor(sys::ButtonShadow);
    const QColor highlight = systemColor(sys::ButtonHighlight);
    const QColor face = systemColor(sys::ButtonFace);
    if (borderType_ == Raised) {
        // Raised: black outermost at the bottom-right with shadow inside it, highlight outermost
        // at the top-left with face inside it.
        drawOuterBottomRight(obj, black);
        drawInnerBottomRight(obj, shadow);
        drawOuterTopLeft(obj, highlight);
        drawInnerTopLeft(obj, face);
    } else if (borderType_ == Inset) {
        // Pressed: the shadow runs the full length inside the black edge, and the face line
        // inside the highlight starts a pixel later so the shadow corner stays intact.
        const int right = left_ + width_;
        const int bottom = top_ + height_;
        drawOuterBottomRight(obj, highlight);
        drawOuterTopLeft(obj, black);
        obj.drawLine(left_ + Px, top_ + Px, right, top_ + Px, shadow);
        obj.drawLine(left_ + Px, top_ + Px, left_ + Px, bottom, shadow);
        obj.drawLine(right - Px, top_ + 2 * Px, right - Px, bottom, face);
        obj.drawLine(left_ + 2 * Px, bottom - Px, right, bottom - Px, face);
    }
}

void BevelPainter::DrawWindowsDialogBorder(Surface& obj) const {
    obj.setPenWidth(1);
    // The same as a raised button except that face is outermost at the top-left and highlight
    // inside it.
    drawOuterBottomRight(obj, Qt::black);
    drawInnerBottomRight(obj, systemColor(sys::ButtonShadow));
    drawOuterTopLeft(obj, systemColor(sys::ButtonFace));
    drawInnerTopLeft(obj, systemColor(sys::ButtonHighlight));
}

} // namespace fbs
