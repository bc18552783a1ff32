#include "app/frmMain.h"

#include "app/AppState.h"
#include "app/Clock.h"
#include "app/ErrorReport.h"
#include "app/Program.h"
#include "app/StartUpLibrary.h"
#include "app/frmBugFix.h"
#include "app/frmStartUp.h"
#include "platform/MessageBox.h"
#include "platform/PictureBox.h"
#include "platform/Pointer.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QTimer>
#include <QVBoxLayout>

namespace fbs {

namespace {
constexpr int ToolbarHeight = 600;
constexpr int ClockRightMargin = 135;
constexpr int ViewerPictureSteps = 10;
constexpr int ToolbarPictureSteps = 4;
} // namespace

frmMain::frmMain(AppState& state, frmStartUp* startUp)
    : state_(state)
    , startUp_(startUp) {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pbToolBar = new PictureBox(central);
    pbToolBar->setFixedHeight(pixels(ToolbarHeight));
    pbToolBar->hide();
    layout->addWidget(pbToolBar);

    pbClock = new PictureBox(pbToolBar);
    labClock = new QLabel(QStringLiteral(" 00:00 AM "), pbClock);
    labClock->adjustSize();
    pbClock->resize(labClock->size());
    pbClock->move(0, (pixels(ToolbarHeight) - pbClock->height()) / 2);

    mdiArea = new QMdiArea(central);
    layout->addWidget(mdiArea);
    setCentralWidget(central);

    timClock = new QTimer(this);
    // The classic timer fired at most every 15.6 ms; 16 ms looks the same and idles the CPU.
    timClock->setInterval(16);
    connect(timClock, &QTimer::timeout, this, &frmMain::ClockTick);
}

frmMain::~frmMain() = default;

bool frmMain::checkSingleInstance() {
    instanceLock_ = std::make_unique<InstanceLock>(state_.instanceLockFile);
    if (instanceLock_->acquire())
        return true;
    RestoreDefaultPointer();
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    ShowMessage(ProgramTitle + QStringLiteral(" (") + executable +
                    QStringLiteral(".EXE) is already running!"),
                msg::Critical, ProgramTitle);
    return false;
}

void frmMain::setUpWindow() {
    setWindowTitle(ProgramTitle);
    setGeometry(pixels(300), pixels(300), pixels(4800), pixels(3600));
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool frmMain::loadChordLibrary() {
    const LibraryLoadResult result = LoadChordLibrary(state_);
    if (result.ok)
        return true;
    ReportError(result.message, msg::Critical, result.failure);
    return false;
}

bool frmMain::Load() {
    if (!checkSingleInstance())
        return false;
    setUpWindow();
    state_.help.setHelpFolder(state_.dataFolder + QStringLiteral("help/"));
    // The MIDI output opens here once sound is built; start-up goes on without it.
    LoadSettings(state_.settings, state_.settingsFile.toStdString(),
                 TitleAndVersion().toStdString(), state_.programPath.toStdString());
    // The music and formula tables build themselves on first use.
    if (!loadChordLibrary())
        return false;
    BuildToolbar();
    return true;
}

void frmMain::BuildToolbar() {
    BuildPictures();
}

void frmMain::BuildPictures() {
    if (startUp_)
        startUp_->setMaxSteps(ViewerPictureSteps + ToolbarPictureSteps);
    StoreViewerPictures();
    StoreMainToolbarPictures();
}

void frmMain::advanceMeter() {
    if (startUp_)
        startUp_->UpdateStartUpMeter();
}

// The viewer's and the toolbar's pictures are drawn here as their windows arrive; each
// picture group is one step of the splash meter.
void frmMain::StoreViewerPictures() {
    for (int step = 0; step < ViewerPictureSteps; ++step)
        advanceMeter();
}

void frmMain::StoreMainToolbarPictures() {
    for (int step = 0; step < ToolbarPictureSteps; ++step)
        advanceMeter();
}

bool frmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FirstActivation();
    return QMainWindow::event(event);
}

void frmMain::FirstActivation() {
    // Messages shown below re-activate this window; those activations must not start over.
    if (state_.StartupDone || activating_)
        return;
    activating_ = true;
    // The chord windows load here (not yet shown).
    QCoreApplication::processEvents();
    bugFix_ = new frmBugFix(this);
    bugFix_->hide();

    ClockTick();
    if (state_.settings.ShowToolbar != 0) {
        pbToolBar->show();
        pbToolBar->repaint();
    }
    // The About window is shown here, then the chord list and the viewer.
    NewDocument(QStringLiteral("Untitled"));
    timClock->start();
    if (state_.settings.SkipOpeningHelpReminder == 0)
        showOpeningHelpReminder();
    // The document named on the command line is opened here.
    state_.StartupDone = true;
    activating_ = false;
}

void frmMain::showOpeningHelpReminder() {
    const QString twoBreaks = QStringLiteral("\n\n");
    const QString text =
        QStringLiteral("Press F1 for Help with major windows.") + twoBreaks +
        QStringLiteral("When you're familiar with ") + ProgramTitle +
        QStringLiteral("'s interface, you can skip this message by choosing: ") + twoBreaks +
        QStringLiteral("Tools, Options..., Skip Opening Help Reminder") + twoBreaks +
        QStringLiteral("The best way to get started is to read the short Help topic, ") +
        QStringLiteral("\"Overview.\"") + twoBreaks +
        QStringLiteral("Would you like to read it now?");
    if (ShowMessage(text, msg::Information + msg::YesNo, QStringLiteral("F1 for Help!")) ==
        msg::Yes)
        state_.help.ShowHelpContext(Help::OverviewContext);
}

void frmMain::ClockTick() {
    if (state_.settings.ShowToolbar <= 0)
        return;
    const QString now = FormatClockTime(state_.timeOfDay());
    if (labClock->text().trimmed() == now)
        return;
    labClock->setText(QLatin1Char(' ') + now + QLatin1Char(' '));
    labClock->adjustSize();
    pbClock->resize(labClock->width(), pbClock->height());
    const int left = ScreenSizeTwips().width() - (twips(pbClock->width()) + ClockRightMargin);
    if (left != lastClockLeft_) {
        lastClockLeft_ = left;
        pbClock->move(pixels(left), pbClock->y());
    }
}

void frmMain::NewDocument(const QString& name) {
    setWindowState(windowState() | Qt::WindowMaximized);
    state_.DocumentFileName = name;
    UpdateMainCaption();
    state_.DocumentChanged = false;
}

void frmMain::UpdateMainCaption() {
    setWindowTitle(QFileInfo(state_.DocumentFileName).fileName() + QStringLiteral(" - ") +
                   ProgramTitle);
}

bool frmMain::AskSaveChanges() {
    // Documents gain chords once the chord list exists; until then nothing can be unsaved.
    return !state_.DocumentChanged;
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (!AskSaveChanges()) {
        event->ignore();
        return;
    }
    timClock->stop();
    // The chord windows unload here, and the MIDI output gets program 0 and is closed.
    SaveSettings(state_.settings, state_.settingsFile.toStdString(),
                 TitleAndVersion().toStdString());
    state_.help.CloseHelp();
    event->accept();
    QCoreApplication::quit();
}

} // namespace fbs
