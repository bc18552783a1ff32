#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace fbs {

class Zoom;

// "Major Scales": a fixed chart of the twelve major scales, one framed column per key, whose
// rows stand half as far apart for a half step as for a whole step.
class MajorScalesWindow : public QDialog {
    Q_OBJECT
public:
    explicit MajorScalesWindow(QWidget* parent = nullptr);

    // Shows the chart at another size, centred on the screen again.
    void ShowAtSize(Zoom zoom);

    // The scale lines by degree, from degree 1 at the bottom ([0]) up to the octave.
    std::array<QLabel*, 8> scaleLines{};
    // Each line's degree number at both ends: [0-7] on the left, [8-15] on the right.
    std::array<QLabel*, 16> degreeNumbers{};
    // The box round each key's column, from A ([0]) to Ab.
    std::array<QFrame*, 12> keyFrames{};
    QPushButton* closeButton = nullptr;
};

} // namespace fbs
