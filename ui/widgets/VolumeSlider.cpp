/*
 * Draws a vertical volume track and ties its knob to the mixer's master volume. The knob is a
 * child label that ignores the mouse, so the slider takes every press, and the label's position is
 * the knob's only state. Mixer changes reach SyncKnobToVolume through a listener. A left press on
 * the knob records where the drag began, each move runs DragKnob, which sets the mixer, and the
 * release ends the drag.
 */
#include "ui/widgets/VolumeSlider.h"

#include "core/sound/MasterVolume.h"
#include "core/sound/Mixer.h"
#include "core/sound/VolumeSteps.h"
#include "render/Twips.h"
#include "ui/widgets/AccessibleControls.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/windows/ModalTool.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace fbs {
namespace {

// How far the pointer may stray sideways from the knob while dragging it, in twips.
constexpr int DragReach = 240;

constexpr int FrameWidth = 1200;
constexpr int FrameHeight = 1620;
constexpr int TrackTop = 240;

const QColor Face(192, 192, 192);
const QColor Shadow(128, 128, 128);
const QColor Highlight(255, 255, 255);

// Released, white top and left edges with black bottom and right ones look raised; pressed swaps
// the colours so the knob looks sunk, grip line included.
QPixmap KnobPicture(bool pressed) {
    QPixmap picture(pixels(VolumeSlider::KnobWidth), pixels(VolumeSlider::KnobHeight));
    picture.fill(Face);
    QPainter painter(&picture);
    const int right = picture.width() - 1;
    const int bottom = picture.height() - 1;
    painter.setPen(pressed ? Qt::black : Highlight);
    painter.drawLine(0, 0, right, 0);
    painter.drawLine(0, 0, 0, bottom);
    painter.setPen(pressed ? Highlight : Qt::black);
    painter.drawLine(0, bottom, right, bottom);
    painter.drawLine(right, 0, right, bottom);
    // The grip line marks the step the knob stands on.
    const int middle = picture.height() / 2;
    painter.setPen(Shadow);
    painter.drawLine(3, middle - 1, right - 3, middle - 1);
    painter.setPen(pressed ? Qt::black : Highlight);
    painter.drawLine(3, middle, right - 3, middle);
    return picture;
}

// Half-open test: a point on the rectangle's right or bottom edge counts as outside.
bool Inside(QPoint point, const QRect& rect) {
    return point.x() >= rect.left() && point.x() < rect.left() + rect.width() &&
           point.y() >= rect.top() && point.y() < rect.top() + rect.height();
}

QPoint InTwips(const QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    return {twips(position.x()), twips(position.y())};
}

} // namespace

int MasterVolumeDevice(const Mixer* mixer) {
    return mixer ? FindVolumeDevice(*mixer) : -1;
}

std::uint32_t MasterVolume(const Mixer* mixer) {
    return mixer ? mixer->volume(FindVolumeDevice(*mixer)) : 0;
}

VolumeSlider::VolumeSlider(Mixer* mixer, QWidget* parent)
    : QWidget(parent)
    , mixer_(mixer) {
    resize(pixels(TrackWidth), pixels(TrackHeight));
    // Mouse tracking delivers moves with no button held, so pointerMoved fires for every move, not
    // only during a drag.
    setMouseTracking(true);
    InstallAccessibleControls();
    knobPicture = new QLabel(this);
    // Presses on the knob fall through to the slider, whose mousePressEvent decides by the knob's
    // rectangle whether a drag starts.
    knobPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The knob starts at the bottom of its travel, the silence end, until SyncKnobToVolume moves
    // it.
    knobPicture->setGeometry(twipsRect(KnobLeft, kKnobTravel, KnobWidth, KnobHeight));
    showKnob(false);
    // The id is kept so the destructor can unhook the listener; the callback holds this, so a
    // later mixer change would otherwise reach a destroyed widget.
    if (mixer_)
        mixerListener_ = mixer_->addChangeListener([this] { SyncKnobToVolume(); });
}

VolumeSlider::~VolumeSlider() {
    if (mixer_)
        mixer_->removeChangeListener(mixerListener_);
}

void VolumeSlider::SyncKnobToVolume() {
    const auto word = static_cast<std::int32_t>(MasterVolume(mixer_));
    const std::optional<int> step = VolumeStepOfWord(word);
    if (!step)
        return;
    const int top = lVolData()[1][static_cast<std::size_t>(*step)];
    if (top != knobTop())
        moveKnob(top);
}

// The knob follows every pointer position while the button is held, however far one move
// jumps; only a pointer that strays far to the side of the knob is not followed until it
// comes back. A pointer beyond either end leaves the knob at that end, so a quick flick reaches
// full volume or silence as a slow drag would.
void VolumeSlider::DragKnob(Qt::MouseButtons buttons, QPoint pointer) {
    // Moves count only during a drag that began with a left press on the knob, and only while the
    // left button is still held.
    if (!(buttons & Qt::LeftButton) || !dragging_)
        return;
    const QRect knob = knobTwips();
    // Sideways window, in twips: with the knob at left 75 and 300 wide, x from -165 up to 614 is
    // followed; beyond that the move is ignored and the knob waits.
    if (pointer.x() < knob.left() - DragReach ||
        pointer.x() >= knob.left() + knob.width() + DragReach)
        return;
    // The knob moves by the pointer's travel since the press, not to the pointer: a press at y 500
    // on a knob top of 480, then the pointer at 380, gives top 360; a pointer far above gives 0.
    const int top = std::clamp(dragStartTop_ - (dragStartY_ - pointer.y()), 0, kKnobTravel);
    // A top that maps to no step leaves the knob where it is, as does its present top.
    const std::optional<int> step = VolumeStepAtKnobTop(top);
    if (!step || top == knobTop())
        return;
    moveKnob(top);
    knobPicture->repaint();
    if (mixer_)
        mixer_->setVolume(
            FindVolumeDevice(*mixer_),
            static_cast<std::uint32_t>(lVolData()[0][static_cast<std::size_t>(*step)]));
}

int VolumeSlider::knobTop() const {
    return twips(knobPicture->y());
}

QRect VolumeSlider::knobTwips() const {
    const QRect knob = knobPicture->geometry();
    return {twips(knob.x()), twips(knob.y()), twips(knob.width()), twips(knob.height())};
}

void VolumeSlider::moveKnob(int top) {
    knobPicture->move(knobPicture->x(), pixels(top));
    QAccessibleValueChangeEvent event(this, volumeStep());
    QAccessible::updateAccessibility(&event);
}

int VolumeSlider::volumeStep() const {
    return VolumeStepAtKnobTop(knobTop()).value_or(0);
}

void VolumeSlider::showKnob(bool pressed) {
    // Both faces are built once, on the first call, and shared by every slider.
    static const QPixmap released = KnobPicture(false);
    static const QPixmap held = KnobPicture(true);
    pressedLook_ = pressed;
    knobPicture->setPixmap(pressed ? held : released);
}

void VolumeSlider::paintEvent(QPaintEvent*) {
    // The groove the knob's grip line runs along, with a tick every eighth step.
    QPainter painter(this);
    painter.fillRect(rect(), Face);
    // The three-pixel groove (grey, black, white) runs from half a knob height down by the knob's
    // travel, the path of the knob's grip line.
    const int middle = width() / 2;
    const int first = pixels(KnobHeight) / 2;
    const int last = first + pixels(kKnobTravel);
    painter.setPen(Shadow);
    painter.drawLine(middle - 1, first, middle - 1, last);
    painter.setPen(Qt::black);
    painter.drawLine(middle, first, middle, last);
    painter.setPen(Highlight);
    painter.drawLine(middle + 1, first, middle + 1, last);
    painter.setPen(Shadow);
    for (int y = first; y <= last; y += pixels(8 * kKnobStep)) {
        painter.drawLine(0, y, pixels(KnobLeft) - 2, y);
        painter.drawLine(width() - pixels(KnobLeft) + 1, y, width() - 1, y);
    }
}

void VolumeSlider::mousePressEvent(QMouseEvent* event) {
    // Only a left press inside the knob starts a drag; a press elsewhere on the track does
    // nothing.
    if (event->button() != Qt::LeftButton || !Inside(InTwips(event), knobTwips()))
        return;
    emit knobPressed();
    dragging_ = true;
    showKnob(true);
    dragStartY_ = InTwips(event).y();
    dragStartTop_ = knobTop();
}

void VolumeSlider::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved();
    DragKnob(event->buttons(), InTwips(event));
}

void VolumeSlider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A left release ends the drag wherever the pointer is, and the volume already set stays.
    showKnob(false);
    dragging_ = false;
}

FramedVolumeSlider AddFramedVolumeSlider(Mixer* mixer, QWidget* window, int left, int top) {
    auto* frame = new PictureBox(window);
    frame->setGeometry(twipsRect(left, top, FrameWidth, FrameHeight));
    auto* slider = new VolumeSlider(mixer, frame);
    // The track is 75 + 300 + 75 = 450 twips wide, so it stands (1200 - 450) / 2 = 375 twips in
    // from the frame's left.
    slider->move(pixels((FrameWidth - VolumeSlider::TrackWidth) / 2), pixels(TrackTop));

    BevelPainter box = SoundWindowBox();
    box.setColorScheme(1);
    box.setBorderType(0);
    box.setBorderBevelWidth(2);
    box.setWidth(FrameWidth - 45);
    box.setHeight(FrameHeight - 45);
    frame->draw([&](Surface& surface) { box.DrawBorder(surface); });
    return {frame, slider};
}

} // namespace fbs
