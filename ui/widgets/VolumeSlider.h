#pragma once

// The vertical master-volume slider of the chord properties, tuner and diagnostics windows:
// a track with a knob that shows the system master volume and sets it while dragged. The
// knob moves in the 65 steps of lVolData, 15 twips apart.

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;

namespace fbs {

class Mixer;
class PictureBox;

// The master-volume device of `mixer`, -1 when there is none or no mixer at all.
int MasterVolumeDevice(const Mixer* mixer);
// The master volume word; 0 without a master-volume device.
std::uint32_t MasterVolume(const Mixer* mixer);

class VolumeSlider : public QWidget {
    Q_OBJECT
public:
    // Designed sizes, in twips: the knob travels 960 twips, its top from 960 (silence) up to
    // 0 (full volume), 75 twips in from the track's left edge.
    static constexpr int KnobLeft = 75;
    static constexpr int KnobWidth = 300;
    static constexpr int KnobHeight = 180;
    static constexpr int TrackWidth = KnobLeft + KnobWidth + KnobLeft;
    static constexpr int TrackHeight = 960 + KnobHeight;
    // The knob's steps, from silence (0) to full volume.
    static constexpr int StepCount = 65;

    // `mixer` may be null: the knob then stays at the bottom and dragging sets nothing. The
    // knob follows every change the mixer tells of.
    VolumeSlider(Mixer* mixer, QWidget* parent);
    ~VolumeSlider() override;

    // Moves the knob to the master volume's step; a word between steps leaves it where it is.
    void SyncKnobToVolume();
    // One pointer movement over the track (twips): while the left button drags the knob and
    // the pointer has not strayed far to its side, the knob follows the pointer in whole steps,
    // stopping at the ends, and each new step sets the master volume.
    void DragKnob(Qt::MouseButtons buttons, QPoint pointer);

    int knobTop() const; // twips from the top of the track
    // The step the knob stands on, 0 (silence) to StepCount - 1.
    int volumeStep() const;
    bool dragging() const { return dragging_; }
    bool knobPressedLook() const { return pressedLook_; }

    // The words the window's own tip box shows for the track, as ToolbarButton's.
    void setHint(const QString& hint) { hint_ = hint; }
    const QString& hint() const { return hint_; }

    QLabel* knobPicture = nullptr;

signals:
    // The left button went down on the knob: a drag begins.
    void knobPressed();
    // The pointer moved over the track (before any drag step).
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect knobTwips() const;
    void moveKnob(int top);
    void showKnob(bool pressed);

    Mixer* mixer_;
    QString hint_;
    int mixerListener_ = -1;
    bool dragging_ = false;
    bool pressedLook_ = false;
    int dragStartY_ = 0;
    int dragStartTop_ = 0;
};

// The slider in its frame, as the chord properties and diagnostics windows show it.
struct FramedVolumeSlider {
    PictureBox* frame;
    VolumeSlider* slider;
};

// A 1200 x 1620 twip frame at (left, top) twips in `window`, with a raised border, and the
// track centred in it 240 twips below its top.
FramedVolumeSlider AddFramedVolumeSlider(Mixer* mixer, QWidget* window, int left, int top);

} // namespace fbs
