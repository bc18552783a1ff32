#pragma once

#include "ui/windows/SilencingDialog.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QWidget;

namespace fbs {

struct ProgramContext;
class PictureBox;
class ToolTipBox;
class VolumeSlider;

// "Chord Properties": how chords are played (the delay before a chord, the cascade between
// strings, the instrument) and, when there is a master-volume device, the system volume.
// Every change takes effect at once in the settings; Test plays an open E chord with them.
class ChordPropertiesWindow : public SilencingDialog {
    Q_OBJECT
public:
    ChordPropertiesWindow(ProgramContext& context, QWidget* parent = nullptr);

    // Each bar with its caption above it and the value it stands at beside it.
    QLabel* delayCaption = nullptr;
    QScrollBar* delayBar = nullptr;
    QLabel* delayValueLabel = nullptr;
    QLabel* cascadeCaption = nullptr;
    QScrollBar* cascadeBar = nullptr;
    QLabel* cascadeValueLabel = nullptr;
    QLabel* patchCaption = nullptr;
    QListWidget* patchList = nullptr;
    QPushButton* testButton = nullptr;
    QPushButton* closeButton = nullptr;
    // The volume slider in its frame, and its tool tip: null when there is no master-volume
    // device.
    PictureBox* sliderFrame = nullptr;
    VolumeSlider* volumeSlider = nullptr;
    ToolTipBox* toolTip = nullptr;

    // The open E chord the Test button plays, after "Public Delay".
    void Test();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createScrollBars();
    void createPatchList();
    void createButtons();
    void createVolumeSlider();
    void delayChanged(int value);
    void cascadeChanged(int position);
    void patchChosen(int row);
    void offerToolTip();
    void showCascade(int cascade);

    ProgramContext& context_;
    // The tool tip is offered once each time the pointer comes onto the track from the
    // window's background.
    bool toolTipArmed_ = true;
};

// Opens the window modally over `parent`. The main window disables the chord windows meanwhile
// and gives them the focus back afterwards.
void ShowChordProperties(ProgramContext& context, QWidget* parent);

} // namespace fbs
