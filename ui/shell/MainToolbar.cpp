#include "ui/shell/MainToolbar.h"

#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"

#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace fbs {

namespace {

// Button geometry, in twips. The faces touch; each holds its picture and caption box.
constexpr int FirstFaceLeft = 60;
constexpr int FaceTop = 30;
constexpr int FaceWidth = 780;
constexpr int FaceHeight = 600;
constexpr int PictureDrop = 45;
constexpr int CaptionDrop = 360;
constexpr int CaptionHeight = 210;
// A caption box is one pixel wider than its text.
constexpr int CaptionSpare = 15;
// A pressed button's picture and caption move one pixel right and down.
constexpr int PressShift = 15;
// About the 8-point sans-serif of small toolbar captions.
constexpr int CaptionFontPixels = 11;

const std::array<const char*, MainToolbar::ButtonCount> Captions{"New",   "Open",    "Save",
                                                                 "Print", "Options", "Help"};

// Left edge that centres something of `width` on a face, kept on a whole pixel.
int centredLeft(int faceLeft, int width) {
    return faceLeft + twips(pixels(FaceWidth - width) / 2);
}

int faceLeft(int index) {
    return FirstFaceLeft + index * FaceWidth;
}

} // namespace

MainToolbar::MainToolbar(PictureBox* toolBar, ProgramContext& state,
                         std::function<void(int button)> runCommand,
                         std::function<bool()> mainWindowActive)
    : QObject(toolBar)
    , pointerPosition([] { return QCursor::pos(); })
    , toolBar_(toolBar)
    , state_(state)
    , runCommand_(std::move(runCommand))
    , mainWindowActive_(std::move(mainWindowActive)) {
    timToolbar = new QTimer(this);
    // The classic timer fired at most every 15.6 ms; 16 ms looks the same and idles the CPU.
    timToolbar->setInterval(16);
    connect(timToolbar, &QTimer::timeout, this, &MainToolbar::ToolbarTick);
    toolBar_->installEventFilter(this);
    if (toolBar_->isVisible())
        timToolbar->start();
}

void MainToolbar::BuildToolbar() {
    QFont captionFont = toolBar_->font();
    captionFont.setPixelSize(CaptionFontPixels);
    for (int i = 0; i < ButtonCount; ++i)
        createButton(i, captionFont);
    for (int i = 0; i < ButtonCount; ++i)
        placePicture(i);
    for (int i = 0; i < ButtonCount; ++i)
        placeCaption(i, QString::fromLatin1(Captions[static_cast<std::size_t>(i)]));
}

void MainToolbar::createButton(int index, const QFont& captionFont) {
    const auto i = static_cast<std::size_t>(index);
    imgTBB[i] = new QWidget(toolBar_);
    imgTBB[i]->setGeometry(twipsRect(faceLeft(index), FaceTop, FaceWidth, FaceHeight));
    imgTBB[i]->setMouseTracking(true);
    imgTBB[i]->installEventFilter(this);

    // Picture and caption let the mouse through to the face beneath them.
    imgTBBpic[i] = new QLabel(toolBar_);
    imgTBBpic[i]->setAttribute(Qt::WA_TransparentForMouseEvents);

    pbTBBcaption[i] = new QLabel(toolBar_);
    pbTBBcaption[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    pbTBBcaption[i]->setAlignment(Qt::AlignCenter);
    pbTBBcaption[i]->setFont(captionFont);
    QPalette colors = pbTBBcaption[i]->palette();
    colors.setColor(QPalette::Window, SystemColor(toolBar_->palette(), sys::ButtonFace));
    colors.setColor(QPalette::WindowText, SystemColor(toolBar_->palette(), sys::ButtonText));
    pbTBBcaption[i]->setPalette(colors);
    pbTBBcaption[i]->setAutoFillBackground(true);
    imgTBB[i]->show();
    imgTBBpic[i]->show();
    pbTBBcaption[i]->show();
}

void MainToolbar::placePicture(int index) {
    const auto i = static_cast<std::size_t>(index);
    const QImage& picture = state_.pictures.imgTBBoff[index];
    imgTBBpic[i]->setPixmap(QPixmap::fromImage(picture));
    imgTBBpic[i]->resize(picture.size());
    pictureLeft_[i] = centredLeft(faceLeft(index), twips(picture.width()));
    imgTBBpic[i]->move(pixels(pictureLeft_[i]), pixels(FaceTop + PictureDrop));
}

void MainToolbar::placeCaption(int index, const QString& caption) {
    const auto i = static_cast<std::size_t>(index);
    QLabel* box = pbTBBcaption[i];
    const int textWidth = QFontMetrics(box->font()).horizontalAdvance(caption);
    const int width = twips(textWidth) + CaptionSpare;
    captionLeft_[i] = centredLeft(faceLeft(index), width);
    box->setGeometry(twipsRect(captionLeft_[i], FaceTop + CaptionDrop, width, CaptionHeight));
    box->setText(caption);
}

void MainToolbar::ClearToolbarHighlight() {
    for (int i = 0; i < ButtonCount; ++i) {
        if (look(i) != Look::Resting)
            showLook(i, Look::Resting);
    }
}

void MainToolbar::showLook(int index, Look look) {
    const auto i = static_cast<std::size_t>(index);
    if (look != Look::Resting || looks_[i] != Look::Resting)
        drawBorder(index, look);
    looks_[i] = look;
    const QImage& picture =
        look == Look::Resting ? state_.pictures.imgTBBoff[index] : state_.pictures.imgTBBon[index];
    imgTBBpic[i]->setPixmap(QPixmap::fromImage(picture));
    const int shift = look == Look::Pressed ? PressShift : 0;
    imgTBBpic[i]->move(pixels(pictureLeft_[i] + shift), pixels(FaceTop + PictureDrop + shift));
    pbTBBcaption[i]->move(pixels(captionLeft_[i] + shift), pixels(FaceTop + CaptionDrop + shift));
}

void MainToolbar::drawBorder(int index, Look look) {
    BevelPainter box(
        [](const QString& message) { ShowMessage(message, msg::OkOnly, ProgramTitle); });
    box.setPalette(toolBar_->palette());
    box.setColorScheme(0);
    box.setBorderType(look == Look::Pressed ? 1 : 0);
    box.setBorderBevelWidth(1);
    SetFaceRectangle(box, *imgTBB[static_cast<std::size_t>(index)]);
    toolBar_->draw([&](Surface& surface) {
        if (look == Look::Resting)
            box.EraseBorder(surface);
        else
            box.DrawBorder(surface);
    });
}

bool MainToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == toolBar_) {
        toolbarEvent(*event);
        return false;
    }
    const int index = faceIndex(watched);
    if (index < 0)
        return QObject::eventFilter(watched, event);
    // Every event of the face passes here (paints, enters, ...); only mouse events are ours.
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    if (mouse == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        buttonDown(index, *mouse);
        return true;
    case QEvent::MouseMove:
        buttonMove(index, *mouse);
        return true;
    case QEvent::MouseButtonRelease:
        buttonUp(index, *mouse);
        if (mouse->button() == Qt::LeftButton)
            buttonClick(index);
        return true;
    default:
        return false;
    }
}

void MainToolbar::toolbarEvent(const QEvent& event) {
    switch (event.type()) {
    case QEvent::Show:
        timToolbar->start();
        break;
    case QEvent::Hide:
        timToolbar->stop();
        break;
    case QEvent::FocusIn:
        returnFocus();
        break;
    default:
        break;
    }
}

int MainToolbar::faceIndex(const QObject* watched) const {
    for (int i = 0; i < ButtonCount; ++i) {
        if (watched == imgTBB[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}

bool MainToolbar::faceEnabled(int index) const {
    return imgTBB[static_cast<std::size_t>(index)]->isEnabled();
}

bool MainToolbar::onFace(int index, const QMouseEvent& event) const {
    return PointerOnFace(*imgTBB[static_cast<std::size_t>(index)], event.position().toPoint());
}

void MainToolbar::buttonDown(int index, const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !faceEnabled(index))
        return;
    // The housekeeping would take the pressed look away while the pointer wanders off.
    timToolbar->stop();
    press_.press();
    if (onFace(index, event))
        showLook(index, Look::Pressed);
}

void MainToolbar::buttonMove(int index, const QMouseEvent& event) {
    const bool on = onFace(index, event);
    if (event.buttons() == Qt::NoButton) {
        restOthers(index);
        if (on && faceEnabled(index) && look(index) == Look::Resting)
            showLook(index, Look::Highlighted);
    } else if (event.buttons().testFlag(Qt::LeftButton) && press_.pressed()) {
        const Look wanted = on ? Look::Pressed : Look::Resting;
        if (look(index) != wanted)
            showLook(index, wanted);
    }
}

void MainToolbar::restOthers(int index) {
    for (int i = 0; i < ButtonCount; ++i) {
        if (i != index && look(i) != Look::Resting && faceEnabled(i))
            showLook(i, Look::Resting);
    }
}

void MainToolbar::buttonUp(int index, const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        const bool on = onFace(index, event);
        if (on)
            showLook(index, Look::Highlighted);
        press_.release(on);
        startHousekeeping();
    }
    returnFocus();
}

void MainToolbar::buttonClick(int index) {
    if (press_.takeClick() && faceEnabled(index))
        runCommand_(index);
}

void MainToolbar::startHousekeeping() {
    if (toolBar_->isVisible())
        timToolbar->start();
}

void MainToolbar::returnFocus() {
    // Nothing recorded yet, or its window is gone: the focus stays where it is.
    if (state_.LastFocusedControl)
        state_.LastFocusedControl->setFocus();
}

void MainToolbar::ToolbarTick() {
    if (toolBar_->width() != edgeWidth_)
        drawEdgeLines();
    const int under = buttonUnderPointer();
    for (int i = 0; i < ButtonCount; ++i) {
        if (i != under && look(i) != Look::Resting)
            showLook(i, Look::Resting);
    }
}

void MainToolbar::drawEdgeLines() {
    edgeWidth_ = toolBar_->width();
    const int width = twips(toolBar_->width());
    const int height = twips(toolBar_->height());
    const QPalette& palette = toolBar_->palette();
    const QColor shadow = SystemColor(palette, sys::ButtonShadow);
    const QColor highlight = SystemColor(palette, sys::ButtonHighlight);
    toolBar_->draw([&](Surface& surface) {
        surface.SetDrawWidth(1);
        surface.Line(0, 0, width, 0, shadow);
        surface.Line(0, 15, width, 15, highlight);
        surface.Line(0, height - 30, width, height - 30, shadow);
        surface.Line(0, height - 15, width, height - 15, Qt::black);
    });
}

int MainToolbar::buttonUnderPointer() const {
    if (!mainWindowActive_())
        return -1;
    const QPoint at = toolBar_->mapFromGlobal(pointerPosition());
    for (int i = 0; i < ButtonCount; ++i) {
        // Ticks that come before the buttons exist find none.
        const QWidget* face = imgTBB[static_cast<std::size_t>(i)];
        if (face && face->isEnabled() &&
            PointInRect(twips(at.x()), twips(at.y()), twips(face->x()), twips(face->y()),
                        twips(face->width()), twips(face->height())))
            return i;
    }
    return -1;
}

} // namespace fbs
