#pragma once

#include "core/music/MusicTables.h"
#include "core/music/Tuning.h"
#include "ui/windows/SilencingDialog.h"

#include <QPixmap>
#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace fbs {

struct ProgramContext;
class AudioCapture;
class ListenWindow;
class PictureBox;
class ToolbarButton;
class ToolTipBox;
class VolumeSlider;

// "Tuner": a reference tone for each open string in the chosen tuning (no capo: strings are
// tuned without one), on the instrument the user picks, with the string's name and frequency.
// Choosing a string sounds it; start sounds the chosen string again and stop silences it, both as
// soon as they are pressed. Listen (Ctrl+L) opens the Listen window beside it, which reads each
// string the user plucks against the chosen string's note while the tuner stays in use.
class TunerWindow : public SilencingDialog {
    Q_OBJECT
public:
    // The controls by number: each string's button by its string (1-6, string 1 the high E),
    // start 7, stop 8; the volume track is 10.
    static constexpr int StartButton = 7;
    static constexpr int StopButton = 8;
    static constexpr int ButtonCount = 8;
    static constexpr int VolumeTrack = 10;

    TunerWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~TunerWindow() override;

    // Silences what sounds and strikes open string 1-6 on the "Tuner Patch" instrument.
    void PlayTunerTone(int string);
    // Writes the selected string's name and frequency into the read-out.
    void ShowStringFrequency();

    int selectedString() const { return selectedString_; }
    // True while button 1-8 shows its pressed picture.
    bool isButtonDown(int index) const;

    // Shows the Listen window beside the tuner, following the chosen string; it listens until
    // it or the tuner closes.
    void openListenWindow();
    // The Listen window once opened; null before.
    ListenWindow* listenWindow() const { return listen_.get(); }

    void done(int result) override;

    // By string: [0] is string 1.
    std::array<ToolbarButton*, kStringCount> stringButtons{};
    ToolbarButton* startButton = nullptr;
    ToolbarButton* stopButton = nullptr;
    // The bevelled panel that holds the buttons, the read-out and the volume track.
    PictureBox* panel = nullptr;
    // The selected string's name and frequency, in its frame.
    PictureBox* readOutFrame = nullptr;
    QLabel* readOut = nullptr;
    QLabel* patchCaption = nullptr;
    QListWidget* patchList = nullptr;
    // The master-volume track; null when there is no master-volume device.
    VolumeSlider* volumeSlider = nullptr;
    ToolTipBox* toolTip = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* listenButton = nullptr;

signals:
    // The chosen string changed, or the Listen window opened: open string 1-6 and its MIDI note.
    void stringSelected(int string, int note);

protected:
    // Records which of the close button, the patch list and the volume track took the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createPanel(bool hasVolume);
    void createButtons();
    void createReadOut();
    void createPatchList(bool hasVolume);
    void createVolumeTrack();
    void createKeys();
    void drawBorders();
    void selectString(int string);
    void showButton(int index, bool down);
    void buttonDown(int index);
    void startOrStopPressed(int index);
    void patchChosen(int row);
    void offerToolTip(int index);
    void forgetToolTip();
    void recordFocus(QWidget* control);
    ToolbarButton* buttonWidget(int index) const;

    ProgramContext& context_;
    const Tuning tuning_;
    // The microphone goes before the window that hears it.
    std::unique_ptr<AudioCapture> capture_;
    std::unique_ptr<ListenWindow> listen_;
    int selectedString_ = 1;
    int lastToolTip_ = -1;
    // By button number less one.
    std::array<QPixmap, ButtonCount> upPicture_;
    std::array<QPixmap, ButtonCount> downPicture_;
    std::array<bool, ButtonCount> down_{};
    // The picture on each button's face.
    std::array<QLabel*, ButtonCount> picture_{};
};

// Opens the tuner modally over `parent`. The main window disables the chord windows meanwhile
// and gives them the focus back afterwards.
void ShowTuner(ProgramContext& context, QWidget* parent);

} // namespace fbs
