#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>

class QWidget;

namespace fbs {

// How large a chord window is shown: a percentage of its designed size. At 100 % every length
// stays exactly as designed.
class Zoom {
public:
    constexpr explicit Zoom(int percent = 100)
        : percent_(percent) {}

    constexpr int percent() const { return percent_; }
    constexpr double factor() const { return percent_ / 100.0; }
    constexpr bool operator==(const Zoom&) const = default;

    // A designed length in pixels; a designed length in twips, in pixels.
    int pixels(int designed) const;
    int fromTwips(int twips) const;
    // A shown length back at the designed size, as drawing code in twips needs it.
    int toTwips(int shown) const;
    // A designed rectangle: its edges are scaled, so controls that touch keep touching.
    QRect rect(const QRect& designed) const;
    QSize size(const QSize& designed) const;
    QFont font(const QFont& designed) const;

private:
    int percent_;
};

// The zoom the widget's window was last given (100 % until then).
Zoom ZoomOf(const QWidget& widget);

// Shows a window built at its designed size at another: the window, every control placed by
// hand and every font set on a control are scaled from their designed state, which is kept,
// so the window can change size again and come back exactly to the designed one. Controls a
// layout places follow their window. Pictures and drawings are the window's own to make again.
void SetZoom(QWidget& window, Zoom zoom);

// A toolbar or label picture at the zoom of the widget showing it, and at the screen's pixel
// ratio: each of the picture's pixels becomes a block of screen pixels, so its edges stay hard.
QPixmap ZoomedPicture(const QImage& picture, const QWidget& shownOn);

} // namespace fbs
