#pragma once

#include "render/Surface.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

namespace fbs {

// A picture box with a persistent drawing: whatever is drawn stays until cleared, and a
// repaint just shows it again.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    QColor backColor() const { return backColor_; }

    // Runs drawing code on the persistent picture, in twips, then schedules a repaint.
    void draw(const std::function<void(Surface&)>& drawing);

    // Tests and special windows may route drawing elsewhere (a recorder) as well.
    void setObserver(Surface* observer) { observer_ = observer; }

signals:
    // The box took a new size (what was drawn stays).
    void resized();
    // The box itself took the focus.
    void focused();
    // The pointer moved over the box itself, not over a control on it.
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPixmap blankPicture() const;

    QPixmap picture_;
    QColor backColor_;
    Surface* observer_ = nullptr;
};

} // namespace fbs
