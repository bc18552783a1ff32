#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace fbs {

// "Major Scales": a fixed chart of the twelve major scales, one framed column per key, whose
// rows stand half as far apart for a half step as for a whole step.
class MajorScalesWindow : public QDialog {
    Q_OBJECT
public:
    explicit MajorScalesWindow(QWidget* parent = nullptr);

    std::array<QLabel*, 9> ScaleLine{};
    std::array<QLabel*, 16> ScaleNoteLabel{};
    std::array<QFrame*, 12> Shape{};
    QPushButton* cmd = nullptr;
};

} // namespace fbs
