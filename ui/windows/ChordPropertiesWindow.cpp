/*
 * Builds and runs the modal window that edits how chords play: a delay bar, a cascade bar, a patch
 * list and, when the mixer has a master-volume device, a framed volume slider with its tool tip.
 * Each control writes straight into context_.settings as it moves, so closing has nothing to apply
 * or cancel, and Test plays TestChord with whatever the settings then hold. The slider's tool tip
 * is armed by pointer moves over the window background and offered once on the next move over the
 * track. An event filter keeps the frame's own moves out of that cycle and turns a click on the
 * patch already chosen into a silence.
 */
#include "ui/windows/ChordPropertiesWindow.h"

#include "core/sound/Playback.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/PatchList.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/ModalTool.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace fbs {
namespace {

// Window and control geometry, in twips. Without a master-volume device the window is
// narrower by the slider's strip on the right.
constexpr int FormWidth = 5640;
constexpr int FormHeight = 3480;
// Taking this from FormWidth gives 4320, the same as SliderFrameLeft, so the narrow window ends
// just where the slider frame would begin.
constexpr int SliderStrip = 1320;
constexpr int ControlLeft = 240;
constexpr int ScrollBarWidth = 2880;
constexpr int RowHeight = 255;
constexpr int ValueLeft = 3240;
constexpr int SliderFrameLeft = 4320;
constexpr int SliderFrameTop = 120;
constexpr int ToolTipGap = 60;

constexpr int CascadePositions = 25;
// Bar position 25 thus stands for 25 * 4 = 100 hundredths, the one second in the caption; position
// 3 is 12 hundredths, shown as 0.12.
constexpr int CascadePerPosition = 4; // hundredths of a second
constexpr ChordNotes TestChord{40, 47, 52, 56, 59, 64};

// A left press on the patch list's current row: it changes no row, so the list reports no
// choice, yet it is a click on the list all the same.
bool PressOnCurrentRow(const QListWidget* list, const QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    // The cast holds because the type was checked above. A press below the last row gives an
    // invalid index whose row is -1, so row >= 0 keeps presses on empty list space out.
    const auto* press = static_cast<const QMouseEvent*>(event);
    const int row = list->indexAt(press->position().toPoint()).row();
    return press->button() == Qt::LeftButton && row >= 0 && row == list->currentRow();
}

} // namespace

ChordPropertiesWindow::ChordPropertiesWindow(ProgramContext& context, QWidget* parent)
    : SilencingDialog(context.playback, parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Chord Properties"));
    SetHelpContext(*this, 160);
    // Tracking makes the window receive moves with no button held, which mouseMoveEvent needs to
    // erase the tool tip and re-arm it.
    setMouseTracking(true);
    // Checked once: the same answer sizes the window and decides whether createVolumeSlider runs,
    // so the slider members stay null when it is false.
    const bool hasVolume = MasterVolumeDevice(context_.mixer.get()) >= 0;
    setFixedSize(pixels(FormWidth - (hasVolume ? 0 : SliderStrip)), pixels(FormHeight));
    createScrollBars();
    createPatchList();
    createButtons();
    if (hasVolume)
        createVolumeSlider();
    // Centred only after setFixedSize, so it is the final size that gets centred.
    CenterWindow(nullptr, this);
}

void ChordPropertiesWindow::createScrollBars() {
    const auto caption = [this](const QString& text, int top) {
        auto* label = new QLabel(text, this);
        label->setGeometry(twipsRect(ControlLeft, top, ScrollBarWidth, RowHeight));
        return label;
    };
    const auto scrollBar = [this](int maximum, int pageStep, int top) {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setRange(0, maximum);
        bar->setPageStep(pageStep);
        bar->setGeometry(twipsRect(ControlLeft, top, ScrollBarWidth, RowHeight));
        return bar;
    };
    delayCaption = caption(QStringLiteral("Delay (0 - 10 seconds)"), 120);
    // Delay positions map one to one onto PublicDelay values, so delayChanged stores the bar value
    // as it is.
    delayBar = scrollBar(publicDelayRange.high, 2, 400);
    delayValueLabel = new QLabel(this);
    delayValueLabel->setGeometry(twipsRect(ValueLeft, 400, 720, RowHeight));
    cascadeCaption = caption(QStringLiteral("Cascade (0 - 1 second)"), 780);
    cascadeBar = scrollBar(CascadePositions, 4, 1060);
    cascadeValueLabel = new QLabel(this);
    cascadeValueLabel->setGeometry(twipsRect(ValueLeft, 1060, 720, RowHeight));

    // A hand-edited setting outside the bars' ranges shows as the nearest value it plays as;
    // the setting itself changes only when the user moves a bar.
    const int delay = context_.settings.clampedPublicDelay();
    delayBar->setValue(delay);
    delayValueLabel->setText(QString::number(delay));
    // The setting is in hundredths while the bar counts steps of CascadePerPosition, so the value
    // is divided for the bar but shown in full: a cascade of 12 puts the bar at 3 and the label at
    // 0.12.
    const int cascade = CascadeStep(context_.settings.ChordCascade);
    cascadeBar->setValue(cascade / CascadePerPosition);
    showCascade(cascade);
    // Connected only after the initial setValue calls, so opening the window writes nothing back
    // to the settings.
    connect(delayBar, &QScrollBar::valueChanged, this, &ChordPropertiesWindow::delayChanged);
    connect(cascadeBar, &QScrollBar::valueChanged, this, &ChordPropertiesWindow::cascadeChanged);
}

void ChordPropertiesWindow::createPatchList() {
    patchCaption = new QLabel(QStringLiteral("Patch"), this);
    patchCaption->setGeometry(twipsRect(ControlLeft, 1440, ScrollBarWidth, RowHeight));
    patchList = new QListWidget(this);
    // A width of 3720 puts the list's right edge at 3960 twips, level with the right edge of the
    // value labels.
    patchList->setGeometry(twipsRect(ControlLeft, 1700, ValueLeft + 720 - ControlLeft, 1000));
    FillPatchList(patchList, context_.settings.PublicPatch);
    // The filter sits on the viewport because mouse presses on the rows are delivered there, not
    // to the QListWidget itself.
    patchList->viewport()->installEventFilter(this);
    // currentRowChanged fires only when the row differs, which is why eventFilter handles presses
    // on the current row.
    connect(patchList, &QListWidget::currentRowChanged, this, &ChordPropertiesWindow::patchChosen);
}

void ChordPropertiesWindow::createButtons() {
    testButton = new QPushButton(QStringLiteral("&Test"), this);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    testButton->setGeometry(twipsRect(ControlLeft, 2880, 1200, 420));
    // Left edge 3960 - 1200 = 2760, so this button's right edge lines up with the patch list's.
    closeButton->setGeometry(twipsRect(ValueLeft + 720 - 1200, 2880, 1200, 420));
    for (QPushButton* button : {testButton, closeButton}) {
        // Not auto-default, so giving either button the focus does not make it the one Return
        // presses in the dialog.
        button->setAutoDefault(false);
        EnableAccessKeyClick(button);
    }
    connect(testButton, &QPushButton::clicked, this, &ChordPropertiesWindow::Test);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void ChordPropertiesWindow::createVolumeSlider() {
    const FramedVolumeSlider framed =
        AddFramedVolumeSlider(context_.mixer.get(), this, SliderFrameLeft, SliderFrameTop);
    sliderFrame = framed.frame;
    volumeSlider = framed.slider;
    sliderFrame->setMouseTracking(true);
    sliderFrame->installEventFilter(this);

    toolTip = new ToolTipBox(this);
    toolTip->setText(QStringLiteral(" System master volume "));
    // The tip stands left of the frame, ToolTipGap away, its vertical centre on the slider's
    // centre; the slider's y is measured inside the frame, hence the added frame y.
    toolTip->move(sliderFrame->x() - toolTip->width() - pixels(ToolTipGap),
                  sliderFrame->y() + volumeSlider->y() + volumeSlider->height() / 2 -
                      toolTip->height() / 2);
    // Pressing the knob hides the tip but leaves toolTipArmed_ as it is.
    connect(volumeSlider, &VolumeSlider::knobPressed, toolTip, &ToolTipBox::erase);
    connect(volumeSlider, &VolumeSlider::pointerMoved, this, &ChordPropertiesWindow::offerToolTip);

    volumeSlider->SyncKnobToVolume();
}

void ChordPropertiesWindow::delayChanged(int value) {
    context_.settings.PublicDelay = value;
    delayValueLabel->setText(QString::number(value));
}

void ChordPropertiesWindow::cascadeChanged(int position) {
    // Once the user moves the bar, the setting becomes a multiple of 4 from 0 to 100.
    context_.settings.ChordCascade = position * CascadePerPosition;
    showCascade(context_.settings.ChordCascade);
}

void ChordPropertiesWindow::showCascade(int cascade) {
    // Shown in seconds with two decimals: 40 hundredths reads 0.40.
    cascadeValueLabel->setText(QString::number(cascade / 100.0, 'f', 2));
}

void ChordPropertiesWindow::patchChosen(int row) {
    // A row of -1 means the list has no current row; it names no patch and is ignored.
    if (row < 0)
        return;
    // Notes still ringing are silenced before the patch changes.
    SilenceNotes(context_.playback);
    context_.settings.PublicPatch = row;
}

void ChordPropertiesWindow::Test() {
    // The wait comes first, then the silence, then the chord, so the chord starts after the delay
    // with nothing left ringing.
    context_.playback.wait(context_.settings.clampedPublicDelay());
    SilenceNotes(context_.playback);
    PlayChordNotes(context_.playback, context_.settings, TestChord);
}

void ChordPropertiesWindow::offerToolTip() {
    // Only the first move over the track after re-arming does anything; later moves fall through
    // until mouseMoveEvent arms it again.
    if (!toolTipArmed_)
        return;
    if (context_.settings.ShowToolTips == 1)
        toolTip->offer();
    // Disarmed whether or not ShowToolTips allowed the offer.
    toolTipArmed_ = false;
}

void ChordPropertiesWindow::mouseMoveEvent(QMouseEvent* event) {
    // toolTip is null without a master-volume device, hence the check.
    if (toolTip)
        toolTip->erase();
    toolTipArmed_ = true;
    QDialog::mouseMoveEvent(event);
}

// The frame round the track is neither background nor track: the tool tip stays as it is.
// Every click on the patch list silences the chord, on the patch already chosen too.
bool ChordPropertiesWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the event here, so a move over the frame neither erases the tip nor
    // re-arms it.
    if (watched == sliderFrame && event->type() == QEvent::MouseMove)
        return true;
    if (watched == patchList->viewport() && PressOnCurrentRow(patchList, event))
        patchChosen(patchList->currentRow());
    // The press is passed on, so the list still handles it as usual.
    return QDialog::eventFilter(watched, event);
}

void ShowChordProperties(ProgramContext& context, QWidget* parent) {
    // The window lives on the stack and is destroyed as soon as runModal returns.
    ChordPropertiesWindow window(context, parent);
    context.runModal(window);
}

} // namespace fbs
