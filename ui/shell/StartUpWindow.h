#pragma once

#include "ui/shell/StartUpMeter.h"

#include <QWidget>

class QLabel;

namespace fbs {

class PictureBox;

// The splash window: a progress meter that fills while the pictures are prepared.
class StartUpWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartUpWindow(QWidget* parent = nullptr);

    void setMaxSteps(int steps) { maxSteps_ = steps; }
    int maxSteps() const { return maxSteps_; }
    int stepsDrawn() const { return stepsDrawn_; }

    // Draws the next block of the meter.
    void UpdateStartUpMeter();

    PictureBox* meter = nullptr;
    QLabel* caption = nullptr;

private:
    void layOutMeter();

    int maxSteps_ = 14;
    int stepsDrawn_ = 0;
    int currentX_ = 0;
    MeterLayout layout_;
};

} // namespace fbs
