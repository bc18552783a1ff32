#pragma once

#include "render/BevelPainter.h"
#include "render/Twips.h"

#include <QPoint>
#include <QWidget>

namespace fbs {

// The press-and-release rules the picture toolbars share. A left button-down on an enabled
// button makes it *pressed* until the button comes up; that button-up *arms* the click only
// while the pointer is still on the face, so a press dragged off the button runs nothing.
class ToolbarPress {
public:
    void press() { pressed_ = true; }
    bool pressed() const { return pressed_; }

    // The left button came up; onFace: the pointer is still on the face it went down on.
    void release(bool onFace) {
        if (onFace)
            clickArmed_ = true;
        pressed_ = false;
    }

    // The click that follows a button-up: true when it is to run the button's command. Either
    // way the click is used up, so a stale arm can never fire a later click.
    bool takeClick() {
        const bool armed = clickArmed_;
        clickArmed_ = false;
        return armed;
    }

    // A key that acts as a click arms it first.
    void arm() { clickArmed_ = true; }

private:
    bool pressed_ = false;
    bool clickArmed_ = false;
};

// True when a pointer position relative to a button's face (in pixels) lies on the face,
// edges included.
inline bool PointerOnFace(const QWidget& face, QPoint position) {
    return PointInRect(twips(position.x()), twips(position.y()), 0, 0, twips(face.width()),
                       twips(face.height()));
}

// Sets a border's rectangle to a button's face in its toolbar: the right and bottom lines fall
// on the face's last pixel column and row.
inline void SetFaceRectangle(BevelPainter& box, const QWidget& face) {
    box.setLeft(twips(face.x()));
    box.setTop(twips(face.y()));
    box.setWidth(twips(face.width()) - TwipsPerPixel);
    box.setHeight(twips(face.height()) - TwipsPerPixel);
}

} // namespace fbs
