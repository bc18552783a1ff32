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

    void setMaxSteps(int steps) { iMaxSteps = steps; }
    int maxSteps() const { return iMaxSteps; }
    int stepsDrawn() const { return stepsDrawn_; }

    // Draws the next block of the meter.
    void UpdateStartUpMeter();

    PictureBox* pbMeter = nullptr;
    QLabel* labCaption = nullptr;

private:
    void layOutMeter();

    int iMaxSteps = 14;
    int stepsDrawn_ = 0;
    int currentX_ = 0;
    MeterLayout layout_;
};

} // namespace fbs
