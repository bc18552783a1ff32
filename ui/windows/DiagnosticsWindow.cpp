/*
 * Shows a modal diagnostics dialog for the audio devices. Its text, list and buttons are laid out
 * in twips over a PrintedLines surface that fills the window. The constructor builds the controls,
 * the framed slider and the list of volume steps in that order, counts the mixer's devices, and
 * then shows device 0. ShowDeviceInfo chooses whether the slider and the test sound are offered,
 * and always ends in ShowVolume. ShowVolume also runs on every mixer change and on each
 * WindowActivate, and it prints the master volume word only while the master-volume device is
 * current.
 */
#include "ui/windows/DiagnosticsWindow.h"

#include "core/sound/Mixer.h"
#include "core/sound/SoundEffects.h"
#include "core/sound/VolumeSteps.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/VolumeSlider.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/ModalTool.h"

#include <QEvent>
#include <QFontDatabase>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fbs {
namespace {

// Window and control geometry, in twips.
constexpr int FormWidth = 6900;
constexpr int FormHeight = 5040;
constexpr int SideLeft = 120;
constexpr int SideWidth = 1200;
constexpr int MainLeft = 1800;
constexpr int MainWidth = 4980;
constexpr int ButtonTop = 4440;
constexpr int ButtonWidth = 1560;
constexpr int ButtonGap = 150;
constexpr int ButtonHeight = 420;
// Where the volume word is printed: after two empty lines, and after one more.
constexpr int VolumeLine = 2;
constexpr int HexLine = 4;

// A negative word gets no padding, and any other word gets one space where the sign would be, so
// the numbers line up. Word 120 at step 3 gives " lVolData(0,3) =  120", and word -5 gives "
// lVolData(0,3) = -5".
QString VolumeListEntry(int step) {
    const std::int32_t word = lVolData()[0][static_cast<std::size_t>(step)];
    return QStringLiteral(" lVolData(0,%1) = %2%3")
        .arg(step)
        .arg(word < 0 ? QString() : QStringLiteral(" "))
        .arg(word);
}

} // namespace

PrintedLines::PrintedLines(QWidget* parent)
    : QWidget(parent) {}

void PrintedLines::clear() {
    printed_.clear();
    update();
}

void PrintedLines::drawText(int line, int x, const QString& text) {
    printed_.append({line, x, text});
    update();
}

QStringList PrintedLines::lines() const {
    QStringList result;
    for (const Printed& printed : printed_) {
        while (result.size() <= printed.line)
            result.append(QString());
        // Texts on the same line are joined in the order they were printed, whatever their x.
        result[printed.line] += printed.text;
    }
    return result;
}

void PrintedLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    for (const Printed& printed : printed_)
        painter.drawText(pixels(printed.x), printed.line * metrics.height() + metrics.ascent(),
                         printed.text);
}

DiagnosticsWindow::DiagnosticsWindow(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Audio Card Diagnostics"));
    SetHelpContext(*this, 180);
    // The fixed-pitch font keeps the padded device text and volume list in columns.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The size must be fixed before createControls, because the surface takes rect() as its
    // geometry.
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    createControls();
    createSlider();
    fillVolumeList();
    CenterWindow(nullptr, this);
    // With no mixer there are no devices, so the count is 0. The count must be set before
    // ShowDeviceInfo, which prints it.
    deviceCount_ = context_.mixer ? context_.mixer->deviceCount() : 0;
    ShowDeviceInfo();
}

void DiagnosticsWindow::createControls() {
    // Created first, so the controls made later are stacked above it.
    surface = new PrintedLines(this);
    surface->setGeometry(rect());
    deviceInfo = new QPlainTextEdit(this);
    deviceInfo->setReadOnly(true);
    deviceInfo->setGeometry(twipsRect(MainLeft, 1320, MainWidth, 1200));
    volumeSteps = new QListWidget(this);
    volumeSteps->setGeometry(twipsRect(MainLeft, 2640, MainWidth, 1680));
    sidePanel = new PictureBox(this);
    sidePanel->setGeometry(twipsRect(SideLeft, 1860, SideWidth, 1200));
    BevelPainter box = SoundWindowBox();
    box.setColorScheme(1);
    box.setBorderType(1);
    box.setBorderBevelWidth(1);
    box.setWidth(SideWidth - 15);
    box.setHeight(1200 - 15);
    sidePanel->draw([&](Surface& drawing) { box.DrawBorder(drawing); });

    // The buttons stand in a row below the list, from the left.
    const auto button = [this](const QString& caption, int column) {
        auto* made = new QPushButton(caption, this);
        // The columns start at 1800, 3510 and 5220 twips. The last button ends at 6780, the list's
        // right edge.
        made->setGeometry(twipsRect(MainLeft + column * (ButtonWidth + ButtonGap), ButtonTop,
                                    ButtonWidth, ButtonHeight));
        // Stops a button from becoming the default on focus, so Enter does not click it.
        made->setAutoDefault(false);
        EnableAccessKeyClick(made);
        return made;
    };
    nextDeviceButton = button(QStringLiteral("&Next Device"), 0);
    playWaveButton = button(QStringLiteral("&Play WAV File"), 1);
    closeButton = button(QStringLiteral("&Close"), 2);
    connect(nextDeviceButton, &QPushButton::clicked, this, &DiagnosticsWindow::nextDevice);
    connect(playWaveButton, &QPushButton::clicked, this, [this] {
        // The test sound's bytes are passed as Latin-1 text, one char per byte.
        context_.playWaveFile(QString::fromLatin1(
            kDiagnosticsTestSound.data(), static_cast<qsizetype>(kDiagnosticsTestSound.size())));
    });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DiagnosticsWindow::createSlider() {
    const FramedVolumeSlider framed =
        AddFramedVolumeSlider(context_.mixer.get(), this, SideLeft, 120);
    sliderFrame = framed.frame;
    volumeSlider = framed.slider;
    if (context_.mixer)
        mixerListener_ = context_.mixer->addChangeListener([this] { ShowVolume(); });
}

DiagnosticsWindow::~DiagnosticsWindow() {
    if (context_.mixer)
        context_.mixer->removeChangeListener(mixerListener_);
}

void DiagnosticsWindow::fillVolumeList() {
    for (int step = 0; step < kVolumeStepCount; ++step)
        volumeSteps->addItem(VolumeListEntry(step));
    volumeSteps->setCurrentRow(0);
}

void DiagnosticsWindow::ShowDeviceInfo() {
    const std::optional<MixerDevice> device =
        context_.mixer ? context_.mixer->device(currentDevice_) : std::nullopt;
    // With no mixer or no such device, the technology falls back to the "other" code and the name
    // is empty.
    const int technology = device ? device->technology : kOtherDeviceTechnology;
    const QString name = device ? QString::fromStdString(device->productName).trimmed() : QString();
    deviceInfo->setPlainText(QStringLiteral(" Devices detected: 0 to %1\n"
                                            "   Current Device: %2\n"
                                            "             Type: %3\n"
                                            "     Product Name: %4")
                                 .arg(deviceCount_ - 1)
                                 .arg(currentDevice_)
                                 .arg(technology)
                                 .arg(name));
    // Only the master-volume device gets the slider and the test sound.
    const bool master = technology == kMasterVolumeTechnology;
    sliderFrame->setVisible(master);
    playWaveButton->setEnabled(master);
    ShowVolume();
}

void DiagnosticsWindow::nextDevice() {
    ++currentDevice_;
    // Wraps from the last device back to 0. With no devices, the new value 1 is more than -1, so
    // it stays at 0.
    if (currentDevice_ > deviceCount_ - 1)
        currentDevice_ = 0;
    ShowDeviceInfo();
}

void DiagnosticsWindow::ShowVolume() {
    const Mixer* mixer = context_.mixer.get();
    // Off the master device, the surface is cleared only once. Resetting the optional makes a
    // return to that device print the word again.
    if (MasterVolumeDevice(mixer) != currentDevice_) {
        if (printedVolume_) {
            surface->clear();
            printedVolume_.reset();
        }
        return;
    }
    const std::uint32_t word = MasterVolume(mixer);
    // An empty optional never equals a word, so the first call always prints. After that, only a
    // change reprints.
    if (printedVolume_ != word) {
        surface->clear();
        surface->drawText(VolumeLine, MainLeft,
                          QStringLiteral(" Volume     : %1").arg(static_cast<std::int32_t>(word)));
        surface->drawText(HexLine, MainLeft,
                          QStringLiteral(" Volume(Hex): ") + QString::number(word, 16).toUpper());
        printedVolume_ = word;
    }
    // The knob is synced on every call, even when the printed word is unchanged.
    volumeSlider->SyncKnobToVolume();
}

bool DiagnosticsWindow::event(QEvent* event) {
    // Reading the device again on each activation picks up changes made while another window was
    // in front.
    if (event->type() == QEvent::WindowActivate)
        ShowDeviceInfo();
    return QDialog::event(event);
}

void ShowDiagnostics(ProgramContext& context, QWidget* parent) {
    // The window lives only for this call, so its destructor, and with it the removal of the mixer
    // listener, runs when runModal returns.
    DiagnosticsWindow window(context, parent);
    context.runModal(window);
}

} // namespace fbs
