#pragma once

#include "render/BevelPainter.h"
#include "render/Twips.h"

#include <QString>
#include <QWidget>

namespace fbs {

// One picture button of a toolbar: the face that takes the mouse. It owns the press rule the
// toolbars share: a left button-down on a usable face presses it; while the button is held the
// face looks pressed only with the pointer on it; the button-up clicks only with the pointer
// still on the face, so a press dragged off runs nothing. The toolbar draws the looks the face
// asks for and runs the commands its signals name.
class ToolbarButton : public QWidget {
    Q_OBJECT
public:
    enum class Look { Resting, Highlighted, Pressed };

    explicit ToolbarButton(QWidget* parent);

    // A face that is not usable still reports the pointer (for tool tips) but neither presses
    // nor clicks.
    void setUsable(bool usable);
    bool isUsable() const { return usable_; }
    // A face that stays down while its choice holds (the tuner's chosen string), whatever
    // the pointer does; its toolbar draws that look.
    void setLatched(bool latched);
    // Pressed or latched: what assistive technology reports as pressed.
    bool isShownDown() const { return latched_ || look_ == Look::Pressed; }
    // The words the window's own tip box shows for the face; they name it to screen readers
    // too when it has no accessible name of its own.
    void setHint(const QString& hint) { hint_ = hint; }
    const QString& hint() const { return hint_; }
    // Whether the face lights up under the pointer of the active window (off by default).
    void setLightsUnderPointer(bool lights) { lightsUnderPointer_ = lights; }

    Look look() const { return look_; }
    // Shows `look`: lookChanged tells the toolbar to draw it.
    void setLook(Look look);
    // A highlight or pressed look rests again.
    void rest() { setLook(Look::Resting); }
    // What a key that acts as a click does: clicks a usable face.
    void click();

signals:
    // The face's look changed from `previous` to `look`; the toolbar draws it.
    void lookChanged(Look look, Look previous);
    // The left button went down on the face, usable or not.
    void leftButtonDown();
    // The pointer moved over the face, with or without buttons held.
    void hovered();
    // A mouse button came up over the face, after the looks followed it and before any click.
    void released();
    // A usable face was clicked: by a button-up on the face after a press on it, or by a key.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool onFace(const QMouseEvent& event) const;

    QString hint_;
    bool usable_ = true;
    bool lightsUnderPointer_ = false;
    bool pressed_ = false;
    bool latched_ = false;
    Look look_ = Look::Resting;
};

// Sets a border's rectangle to a button's face in its toolbar: the right and bottom lines fall
// on the face's last pixel column and row.
inline void SetFaceRectangle(BevelPainter& box, const QRect& face) {
    box.setLeft(twips(face.x()));
    box.setTop(twips(face.y()));
    box.setWidth(twips(face.width()) - TwipsPerPixel);
    box.setHeight(twips(face.height()) - TwipsPerPixel);
}
inline void SetFaceRectangle(BevelPainter& box, const QWidget& face) {
    SetFaceRectangle(box, face.geometry());
}

} // namespace fbs
