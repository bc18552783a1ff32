/*
 * Builds the tuner dialog from drawn pictures. Eight toolbar buttons sit on a bevelled panel, each
 * showing one of two prebuilt pixmaps through a label. Beside them are a frequency read-out, a
 * patch list and, only when the mixer has a master-volume device, a volume slider. Mouse presses,
 * clicks and the 1-6, P and S keys all lead to selectString or startOrStopPressed. These update
 * down_ and the button faces, refresh the read-out, and send program-change and note-on words
 * through the shared playback. selectedString_ is the state they share, and stringSelected carries
 * it to an open Listen window.
 */
#include "ui/windows/TunerWindow.h"

#include "core/music/MusicTables.h"
#include "core/music/NoteFrequency.h"
#include "core/sound/Playback.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/PatchList.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/ToolbarButton.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/ModalTool.h"

#include <QAction>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <functional>

namespace fbs {
namespace {

// Window and control geometry, in twips. Without a master-volume device the window, the
// panel and the patch list are narrower by the volume track's column.
constexpr int FormWidth = 5400;
constexpr int FormHeight = 4740;
// Without a volume device the window is 5400 - 615 = 4785 twips wide.
constexpr int NarrowerBy = 615;
constexpr int PanelLeft = 120;
constexpr int PanelTop = 120;
constexpr int PanelWidth = 5160;
constexpr int PanelHeight = 1980;
constexpr int ButtonSize = 540;
constexpr int StringButtonTop = 300;
constexpr int StringButtonLeft = 300; // string 6; string 1 is rightmost
constexpr int ButtonPitch = 630;
// Start and stop share this row below the string row. The read-out sits to their right.
constexpr int TriButtonTop = 1140;
constexpr int ReadOutLeft = 1680;
constexpr int ReadOutWidth = 2310;
constexpr int ReadOutHeight = 420;
constexpr int TrackLeft = 4440;
constexpr int TrackTop = 300;
constexpr int PatchTop = 2220;
constexpr int PatchListTop = 2490;
constexpr int PatchListHeight = 1500;
constexpr int CloseLeft = 2100;
constexpr int CloseTop = 4140;
constexpr int CloseWidth = 1200;
constexpr int CloseHeight = 420;
// Listen stands at the left of Close's row, as wide and high as Close.
constexpr int ListenLeft = PanelLeft;
constexpr int ToolTipGap = 60;

// Indexed by slot, so entry 0 belongs to button 1 and entry 7 to stop.
const std::array<const char*, TunerWindow::ButtonCount> ButtonToolTips{
    " Selects the 1st string ", " Selects the 2nd string ", " Selects the 3rd string ",
    " Selects the 4th string ", " Selects the 5th string ", " Selects the 6th string ",
    " Starts the tone ",        " Stops the tone ",
};
const char* const VolumeTrackToolTip = " System master volume ";

const QColor Face(192, 192, 192);
const QColor Shadow(128, 128, 128);

// Start (7) and stop (8) fall outside this range, which is how the code tells them apart from
// strings.
bool IsString(int index) {
    return index >= 1 && index <= kStringCount;
}

// Where button 1-8 is kept in the arrays by button.
std::size_t SlotOf(int index) {
    // Index 1 maps to slot 0 and index 8 to slot 7. There is no range check, so callers must pass
    // 1-8.
    return static_cast<std::size_t>(index - 1);
}

// A string button: the string's number over its note name; pressed it lights up and sinks by
// a pixel.
QPixmap StringPicture(int string, const std::string& name, bool down) {
    QPixmap picture(pixels(ButtonSize), pixels(ButtonSize));
    picture.fill(down ? Shadow : Face);
    QPainter painter(&picture);
    painter.setPen(down ? QColor(255, 255, 0) : QColor(Qt::black));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    // On a pressed button the text is drawn one pixel lower and further right, which makes the
    // face look sunk.
    const QRect face = picture.rect().translated(down ? 1 : 0, down ? 1 : 0);
    // The string number is centred in the top half with a 2-pixel margin, and the note name in the
    // bottom half.
    painter.drawText(face.adjusted(0, 2, 0, -face.height() / 2), Qt::AlignCenter,
                     QString::number(string));
    painter.drawText(face.adjusted(0, face.height() / 2, 0, -2), Qt::AlignCenter,
                     QString::fromStdString(name));
    return picture;
}

// Start shows a play triangle, stop a square; pressed they sink by a pixel.
QPixmap StartStopPicture(int index, bool down) {
    QPixmap picture(pixels(ButtonSize), pixels(ButtonSize));
    picture.fill(Face);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(index == TunerWindow::StartButton ? QColor(0, 128, 0) : QColor(128, 0, 0));
    const int shift = down ? 1 : 0;
    const int size = picture.width();
    if (index == TunerWindow::StartButton) {
        // For a 36-pixel picture the triangle's corners are (12,9), (12,27) and (27,18): it points
        // right.
        painter.drawPolygon(QPolygon({QPoint(size / 3 + shift, size / 4 + shift),
                                      QPoint(size / 3 + shift, size * 3 / 4 + shift),
                                      QPoint(size * 3 / 4 + shift, size / 2 + shift)}));
    } else {
        // A square half the picture's width, starting a quarter of the way in from each edge.
        painter.drawRect(size / 4 + shift, size / 4 + shift, size / 2, size / 2);
    }
    return picture;
}

// Strings run right to left. String 6 is at x 300 and string 1 at 300 + 5*630 = 3450. Start is at
// 300 and stop at 930, both at y 1140.
QPoint ButtonPosition(int index) {
    if (IsString(index))
        return {StringButtonLeft + (kStringCount - index) * ButtonPitch, StringButtonTop};
    return {StringButtonLeft + (index - TunerWindow::StartButton) * ButtonPitch, TriButtonTop};
}

} // namespace

// tuning_ is read from the settings once here, so a tuning changed while the tuner is open is not
// reflected.
TunerWindow::TunerWindow(ProgramContext& context, QWidget* parent)
    : SilencingDialog(context.playback, parent)
    , context_(context)
    , tuning_(ChosenStrings(context.settings).tuning) {
    setWindowTitle(QStringLiteral("Tuner"));
    SetHelpContext(*this, 170);
    setMouseTracking(true);
    // A negative device number means there is no master volume. The result decides the width, the
    // panel, the patch list and whether the volume track exists.
    const bool hasVolume = MasterVolumeDevice(context_.mixer.get()) >= 0;
    setFixedSize(pixels(FormWidth - (hasVolume ? 0 : NarrowerBy)), pixels(FormHeight));
    // The order matters: the buttons, read-out and track are children of the panel. drawBorders
    // needs the panel and readOutFrame. ShowStringFrequency needs readOut.
    createPanel(hasVolume);
    createButtons();
    createReadOut();
    createPatchList(hasVolume);
    if (hasVolume)
        createVolumeTrack();
    createKeys();
    toolTip = new ToolTipBox(this);
    drawBorders();
    CenterWindow(nullptr, this);
    // This shows string 1, the initial selection, without sounding a tone.
    ShowStringFrequency();
}

TunerWindow::~TunerWindow() = default;

void TunerWindow::createPanel(bool hasVolume) {
    panel = new PictureBox(this);
    panel->setGeometry(
        twipsRect(PanelLeft, PanelTop, PanelWidth - (hasVolume ? 0 : NarrowerBy), PanelHeight));
    panel->setMouseTracking(true);
    panel->setFocusPolicy(Qt::ClickFocus);
    // A click on the bare panel takes the focus, and this hands it straight back to the control
    // that last had it.
    connect(panel, &PictureBox::focused, this, [this] {
        if (context_.LastFocusedControl)
            context_.LastFocusedControl->setFocus();
    });
    // Moving the pointer over the bare panel clears lastToolTip_, so the next hover over a control
    // offers its tip again.
    connect(panel, &PictureBox::pointerMoved, this, &TunerWindow::forgetToolTip);

    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    // Without the track the button moves half the lost width, so it stays centred.
    const int closeLeft =
        pixels(CloseLeft) - (hasVolume ? 0 : qRound(NarrowerBy / 2.0 / TwipsPerPixel));
    closeButton->setGeometry(closeLeft, pixels(CloseTop), pixels(CloseWidth), pixels(CloseHeight));
    // With auto-default off, a focused Close or Listen button does not become the dialog's default
    // button when Enter is pressed.
    closeButton->setAutoDefault(false);
    EnableAccessKeyClick(closeButton);
    // The event filter records focus on this button for the panel's focus hand-back.
    closeButton->installEventFilter(this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    listenButton = new QPushButton(QStringLiteral("&Listen..."), this);
    listenButton->setGeometry(twipsRect(ListenLeft, CloseTop, CloseWidth, CloseHeight));
    listenButton->setAutoDefault(false);
    EnableAccessKeyClick(listenButton);
    connect(listenButton, &QPushButton::clicked, this, &TunerWindow::openListenWindow);
}

void TunerWindow::createButtons() {
    for (int index = 1; index <= StopButton; ++index) {
        const std::size_t slot = SlotOf(index);
        // Each button's pictures are built once, here. showButton only swaps between the two.
        const auto picture = [&](bool down) {
            return IsString(index) ? StringPicture(index, TunedStringName(index, tuning_), down)
                                   : StartStopPicture(index, down);
        };
        upPicture_[slot] = picture(false);
        downPicture_[slot] = picture(true);
        auto* button = new ToolbarButton(panel);
        const QPoint at = ButtonPosition(index);
        button->setGeometry(twipsRect(at.x(), at.y(), ButtonSize, ButtonSize));
        button->setHint(QString::fromLatin1(ButtonToolTips[slot]));
        // The label is a child of the button, sized to its face, and carries the current picture.
        picture_[slot] = new QLabel(button);
        picture_[slot]->resize(button->size());
        // The button acts as soon as it is pressed, not when it is released.
        connect(button, &ToolbarButton::leftButtonDown, this, [this, index] { buttonDown(index); });
        connect(button, &ToolbarButton::hovered, this, [this, index] { offerToolTip(index); });
        // A click from the keyboard or assistive technology chooses the string as a press
        // does; after a press the string is chosen already.
        if (IsString(index))
            connect(button, &ToolbarButton::clicked, this, [this, index] { selectString(index); });
        // A string stays down while it is the chosen one; start and stop only while held.
        if (!IsString(index)) {
            connect(button, &ToolbarButton::lookChanged, this,
                    [this, index](ToolbarButton::Look look) {
                        showButton(index, look == ToolbarButton::Look::Pressed);
                    });
        }
        if (IsString(index)) {
            stringButtons[slot] = button; // a string is its button number
            button->setAccessibleName(
                QStringLiteral("%1, string %2")
                    .arg(QString::fromLatin1(OpenStringNames(index).data(),
                                             static_cast<qsizetype>(OpenStringNames(index).size())))
                    .arg(index));
        } else
            (index == StartButton ? startButton : stopButton) = button;
        // Only string 1 starts out down, because selectedString_ begins at 1. Start and stop start
        // up.
        showButton(index, index == selectedString_);
    }
}

void TunerWindow::createReadOut() {
    readOutFrame = new PictureBox(panel);
    // The read-out is centred vertically on the start and stop buttons. Its top is 1140 + (540 -
    // 420)/2 = 1200.
    readOutFrame->setGeometry(twipsRect(
        ReadOutLeft, TriButtonTop + (ButtonSize - ReadOutHeight) / 2, ReadOutWidth, ReadOutHeight));
    readOut = new QLabel(readOutFrame);
    // The text is inset by 30 twips on each side, which leaves room for the frame's border.
    readOut->setGeometry(twipsRect(30, 30, ReadOutWidth - 60, ReadOutHeight - 60));
    readOut->setAlignment(Qt::AlignCenter);
    readOut->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void TunerWindow::createPatchList(bool hasVolume) {
    patchCaption = new QLabel(QStringLiteral("Tuner Patch"), this);
    patchCaption->setGeometry(twipsRect(PanelLeft, PatchTop, 2400, 255));
    patchList = new QListWidget(this);
    patchList->setGeometry(twipsRect(PanelLeft, PatchListTop,
                                     PanelWidth - (hasVolume ? 0 : NarrowerBy), PatchListHeight));
    // The list is filled before currentRowChanged is connected, so filling it does not call
    // patchChosen or play a tone.
    FillPatchList(patchList, context_.settings.TunerPatch);
    patchList->installEventFilter(this);
    connect(patchList, &QListWidget::currentRowChanged, this, &TunerWindow::patchChosen);
}

void TunerWindow::createVolumeTrack() {
    volumeSlider = new VolumeSlider(context_.mixer.get(), panel);
    // Only the slider's position is set here; it keeps its own size.
    volumeSlider->move(pixels(TrackLeft), pixels(TrackTop));
    volumeSlider->setFocusPolicy(Qt::StrongFocus);
    volumeSlider->setHint(QString::fromLatin1(VolumeTrackToolTip));
    volumeSlider->installEventFilter(this);
    connect(volumeSlider, &VolumeSlider::pointerMoved, this, [this] { offerToolTip(VolumeTrack); });
    // The knob starts at the device's current master volume.
    volumeSlider->SyncKnobToVolume();
}

// The buttons' commands by key, wherever the focus is: 1-6 choose a string, P plays its tone
// again and S stops it.
void TunerWindow::createKeys() {
    // Each key is an action on the dialog. openListenWindow shares these same actions with the
    // Listen window.
    const auto addKey = [this](const QKeySequence& keys, const std::function<void()>& command) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
    };
    for (int string = 1; string <= kStringCount; ++string)
        addKey(Qt::Key_0 + string, [this, string] { selectString(string); });
    // P plays the chosen string again. selectString would do nothing for the string that is
    // already chosen.
    addKey(Qt::Key_P, [this] { PlayTunerTone(selectedString_); });
    addKey(Qt::Key_S, [this] { SilenceNotes(context_.playback); });
    addKey(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { openListenWindow(); });
}

void TunerWindow::drawBorders() {
    BevelPainter box = SoundWindowBox();
    box.setColorScheme(1);
    box.setBorderType(0);
    box.setBorderBevelWidth(2);
    // The panel size is converted to twips once, before drawing. The box is then set up in twips
    // inside the lambda.
    const int width = twips(panel->width());
    const int height = twips(panel->height());
    panel->draw([&](Surface& surface) {
        // The outer border is 45 twips smaller than the panel, so a 5160-twip panel gives a
        // 5115-twip border.
        box.setWidth(width - 45);
        box.setHeight(height - 45);
        box.DrawBorder(surface);
        box.setLeft(120);
        box.setTop(120);
        // The inner frame starts 120 twips in and is 285 twips smaller. With a 5160-twip panel it
        // is 4875 wide.
        box.setWidth(width - 285);
        box.setHeight(height - 285);
        box.DrawFrame(surface);
        box.setBorderType(1);
        box.setBorderBevelWidth(1);
        for (int index = 1; index <= StopButton; ++index) {
            const QPoint at = ButtonPosition(index);
            // Each button gets a one-width bevel starting 30 twips outside it, then a black box 15
            // twips outside it.
            box.setLeft(at.x() - 30);
            box.setTop(at.y() - 30);
            box.setWidth(ButtonSize + 45);
            box.setHeight(ButtonSize + 45);
            box.DrawBorder(surface);
            surface.drawBox(at.x() - 15, at.y() - 15, at.x() + ButtonSize, at.y() + ButtonSize,
                            Qt::black, false);
        }
    });
    box.setLeft(0);
    box.setTop(0);
    box.setWidth(twips(readOutFrame->width()) - 15);
    box.setHeight(twips(readOutFrame->height()) - 15);
    readOutFrame->draw([&](Surface& surface) { box.DrawBorder(surface); });
}

void TunerWindow::PlayTunerTone(int string) {
    // Whatever is sounding is silenced first, so only one tone plays at a time.
    SilenceNotes(context_.playback);
    // The program change is sent before every note, so a newly chosen patch takes effect on the
    // next tone.
    context_.playback.send(ProgramChangeWord(context_.settings.clampedTunerPatch()));
    context_.playback.send(NoteOnWord(TunedStringNote(string, tuning_), kNoteVelocity));
}

void TunerWindow::ShowStringFrequency() {
    readOut->setText(QString::fromStdString(StringFrequencyText(selectedString_, tuning_)));
    // repaint draws the label immediately instead of waiting for the event loop.
    readOut->repaint();
}

bool TunerWindow::isButtonDown(int index) const {
    // An index outside 1-8 returns false instead of indexing the array.
    return index >= 1 && index <= StopButton && down_[SlotOf(index)];
}

ToolbarButton* TunerWindow::buttonWidget(int index) const {
    if (index == StartButton)
        return startButton;
    if (index == StopButton)
        return stopButton;
    // at() throws for indices other than 1-6, so the volume track's 10 must never reach this
    // function.
    return stringButtons.at(SlotOf(index));
}

void TunerWindow::showButton(int index, bool down) {
    const std::size_t slot = SlotOf(index);
    // down_ always mirrors the picture shown, which is what isButtonDown reports.
    down_[slot] = down;
    picture_[slot]->setPixmap(down ? downPicture_[slot] : upPicture_[slot]);
    if (IsString(index))
        buttonWidget(index)->setLatched(down);
}

void TunerWindow::selectString(int string) {
    // Choosing the string that is already chosen plays nothing and emits nothing.
    if (string == selectedString_)
        return;
    toolTip->erase();
    selectedString_ = string;
    // All six string buttons are redrawn, so exactly one is down.
    for (int other = 1; other <= kStringCount; ++other)
        showButton(other, other == string);
    ShowStringFrequency();
    PlayTunerTone(string);
    // This is emitted after the tone is sent, so an open Listen window follows the newly chosen
    // string.
    emit stringSelected(string, TunedStringNote(string, tuning_));
}

void TunerWindow::openListenWindow() {
    // A Listen window that was closed is replaced by a new one. A visible one is only brought to
    // the front.
    if (listen_ && listen_->isVisible()) {
        listen_->raise();
        return;
    }
    // The old window is destroyed before capture_ is replaced, because that window was given the
    // old capture.
    listen_.reset();
    capture_ = context_.makeCapture();
    // A window of the tuner's own is not blocked by the tuner's modality. It opens without
    // taking the focus where the window system lets it, and the tuner's keys work in it too, so
    // that 1-6 choose a string wherever the focus is.
    listen_ = std::make_unique<ListenWindow>(context_, *capture_, this);
    listen_->setAttribute(Qt::WA_ShowWithoutActivating);
    listen_->addActions(actions());
    // The connection is made before the emit, so the new window learns the current string at once.
    connect(this, &TunerWindow::stringSelected, listen_.get(), &ListenWindow::followTuner);
    emit stringSelected(selectedString_, TunedStringNote(selectedString_, tuning_));
    // adjustSize runs before PlaceBeside, so the window is placed at its real size.
    listen_->adjustSize();
    PlaceBeside(this, listen_.get());
    listen_->show();
}

void TunerWindow::done(int result) {
    // The Listen window is closed first, whenever the tuner closes by any route.
    if (listen_)
        listen_->done(QDialog::Rejected);
    SilencingDialog::done(result);
}

void TunerWindow::buttonDown(int index) {
    if (IsString(index))
        selectString(index);
    else
        startOrStopPressed(index);
}

void TunerWindow::startOrStopPressed(int index) {
    toolTip->erase();
    showButton(index, true);
    // The sunk picture is painted before the tone is started or stopped.
    buttonWidget(index)->repaint();
    if (index == StartButton)
        PlayTunerTone(selectedString_);
    else
        SilenceNotes(context_.playback);
}

void TunerWindow::patchChosen(int row) {
    // A row of -1 means no current row. Choosing the same patch again is also ignored, so it does
    // not replay the tone.
    if (row < 0 || row == context_.settings.TunerPatch)
        return;
    context_.settings.TunerPatch = row;
    PlayTunerTone(selectedString_);
}

void TunerWindow::offerToolTip(int index) {
    // lastToolTip_ stops a tip from being offered again while the pointer stays on the same
    // control. It is updated even when tips are off.
    if (context_.settings.ShowToolTips == 1 && index != lastToolTip_) {
        const QWidget* control =
            index == VolumeTrack ? static_cast<QWidget*>(volumeSlider) : buttonWidget(index);
        toolTip->setText(index == VolumeTrack ? volumeSlider->hint() : buttonWidget(index)->hint());
        const QPoint corner = control->mapTo(this, QPoint(0, 0));
        if (index == VolumeTrack) {
            // The volume track's tip goes to its left, centred vertically. A button's tip goes
            // above it, centred horizontally, 60 twips clear of the control.
            toolTip->move(corner.x() - toolTip->width() - pixels(ToolTipGap),
                          corner.y() + control->height() / 2 - toolTip->height() / 2);
        } else {
            toolTip->move(corner.x() + control->width() / 2 - toolTip->width() / 2,
                          corner.y() - toolTip->height() - pixels(ToolTipGap));
        }
        toolTip->offer();
    }
    lastToolTip_ = index;
}

void TunerWindow::forgetToolTip() {
    toolTip->erase();
    // -1 matches no control, so the next hover over any control offers its tip.
    lastToolTip_ = -1;
}

void TunerWindow::recordFocus(QWidget* control) {
    context_.LastFocusedControl = control;
}

bool TunerWindow::eventFilter(QObject* watched, QEvent* event) {
    // Focus from the close button, the patch list or the volume slider is recorded for the panel's
    // focus hand-back.
    if (event->type() == QEvent::FocusIn)
        recordFocus(static_cast<QWidget*>(watched));
    if (watched == volumeSlider && event->type() == QEvent::MouseButtonPress)
        toolTip->erase();
    // The filter only observes; the event always goes on to the base class.
    return QDialog::eventFilter(watched, event);
}

void TunerWindow::mouseMoveEvent(QMouseEvent* event) {
    // Moving the pointer over the dialog's own background forgets the current tip.
    forgetToolTip();
    QDialog::mouseMoveEvent(event);
}

void ShowTuner(ProgramContext& context, QWidget* parent) {
    // The window lives on the stack. When runModal returns it is destroyed, together with any
    // Listen window and its capture.
    TunerWindow window(context, parent);
    context.runModal(window);
}

} // namespace fbs
