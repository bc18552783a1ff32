#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <optional>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace fbs {

struct ProgramContext;
class PictureBox;
class VolumeSlider;

// What the diagnostics window prints on its own surface: lines of text at a position in
// twips, kept until cleared.
class PrintedLines : public QWidget {
    Q_OBJECT
public:
    explicit PrintedLines(QWidget* parent);

    void clear();
    // Prints `text` on the given line (counted from 0, in the font's line height) at x twips.
    void drawText(int line, int x, const QString& text);
    // The printed lines in order, with blank lines empty.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Printed {
        int line;
        int x;
        QString text;
    };
    QList<Printed> printed_;
};

// "Audio Card Diagnostics", a hidden tool: steps through the audio devices (the sound
// server's outputs), shows each one's details and, on the master-volume device, the raw
// volume word; lists the volume steps; plays a test sound.
class DiagnosticsWindow : public QDialog {
    Q_OBJECT
public:
    DiagnosticsWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~DiagnosticsWindow() override;

    // Shows the current device's number, technology code and name in deviceInfo, offers the
    // slider and the test sound only on the master-volume device, and shows its volume.
    void ShowDeviceInfo();
    // Prints the master volume word while the current device is the master-volume device, and
    // keeps the knob in step; runs whenever the mixer tells of a change.
    void ShowVolume();

    int currentDevice() const { return currentDevice_; }

    QPlainTextEdit* deviceInfo = nullptr;
    QPushButton* nextDeviceButton = nullptr;
    QPushButton* playWaveButton = nullptr;
    QPushButton* closeButton = nullptr;
    // Every volume step with its volume word.
    QListWidget* volumeSteps = nullptr;
    // The volume slider in its frame, and the sunken panel below it.
    PictureBox* sliderFrame = nullptr;
    VolumeSlider* volumeSlider = nullptr;
    PictureBox* sidePanel = nullptr;
    PrintedLines* surface = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void createControls();
    void createSlider();
    void fillVolumeList();
    void nextDevice();

    ProgramContext& context_;
    int currentDevice_ = 0;
    int deviceCount_ = 0;
    int mixerListener_ = -1;
    // What the surface shows; nothing while it is clear, so that coming back to the master
    // device prints the word again.
    std::optional<std::uint32_t> printedVolume_;
};

// Opens the diagnostics modally over `parent`. The main window disables the chord windows meanwhile
// and gives them the focus back afterwards.
void ShowDiagnostics(ProgramContext& context, QWidget* parent);

} // namespace fbs
