/*
 * Builds and runs the program's main window: a toolbar box with a clock above an MDI area that
 * holds the chord list and chord viewer, with File, Tools and Help menus. Load runs the start-up
 * steps in order and returns false, ending the program, as soon as one fails. The first window
 * activation creates the chord windows and the Documents object, shows About and starts the
 * Untitled document, and only then enables the document commands. Commands that open a modal
 * window first clear the toolbar light, silence notes and disable the chord windows, then restore
 * focus to them afterwards. closeEvent asks to save changes, then shuts the clock, MIDI, settings
 * and help down.
 */
#include "ui/shell/MainWindow.h"

#include "core/sound/Playback.h"
#include "platform/Program.h"
#include "render/PictureStore.h"
#include "render/Twips.h"
#include "ui/shell/Clock.h"
#include "ui/shell/Documents.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/FocusReturnWindow.h"
#include "ui/shell/MainToolbar.h"
#include "ui/shell/MidiStartUp.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/StartUpLibrary.h"
#include "ui/shell/StartUpWindow.h"
#include "ui/shell/ViewerLook.h"
#include "ui/shell/VolumeControl.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/widgets/Screen.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordNamerWindow.h"
#include "ui/windows/ChordPropertiesWindow.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/DiagnosticsWindow.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/MajorScalesWindow.h"
#include "ui/windows/OptionsWindow.h"
#include "ui/windows/PrintWindow.h"
#include "ui/windows/TunerWindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <functional>

namespace fbs {

namespace {
// Tall enough for the button faces (30 to 630) with the toolbar's edge lines below them.
constexpr int ToolbarHeight = 660;
// The gap, in twips, kept between the clock box's right edge and the screen's right edge.
constexpr int ClockRightMargin = 135;
// Start-up meter steps for the two picture sets: 10 + 4 = 14 in all, each one advanced by an
// advanceMeter call.
constexpr int ViewerPictureSteps = 10;
constexpr int ToolbarPictureSteps = 4;

// Runs `moved` whenever the pointer moves over `area` itself (not over a window in it).
class PointerMoves final : public QObject {
public:
    // Parented to the area, so the filter goes away with it. Mouse tracking makes the area report
    // moves while no button is held.
    PointerMoves(QWidget* area, std::function<void()> moved)
        : QObject(area)
        , moved_(std::move(moved)) {
        area->setMouseTracking(true);
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            moved_();
        // The base filter returns false, so the area still receives every event it is sent.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> moved_;
};
} // namespace

MainWindow::MainWindow(ProgramContext& context, StartUpWindow* startUp)
    : context_(context)
    , startUp_(startUp) {
    SetHelpContext(*this, 110);
    AnswerHelpKey(context_.help, *this);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The box is fixed at 660 twips high and stays hidden until the first activation checks
    // ShowToolbar.
    toolbarBox = new PictureBox(central);
    toolbarBox->setFixedHeight(pixels(ToolbarHeight));
    toolbarBox->hide();
    layout->addWidget(toolbarBox);

    // Only the toolbar object exists now. Its buttons are built in BuildToolbar, after the
    // pictures are stored.
    toolbar_ =
        new MainToolbar(toolbarBox, context_, [this](int button) { runToolbarButton(button); });

    clockBox = new PictureBox(toolbarBox);
    // The sample text sizes the label and box before any time is set. The box is a child of the
    // toolbar box, so it hides with it, and it is centred in the toolbar's height.
    clockLabel = new QLabel(QStringLiteral(" 00:00 AM "), clockBox);
    clockLabel->adjustSize();
    clockBox->resize(clockLabel->size());
    clockBox->move(0, (pixels(ToolbarHeight) - clockBox->height()) / 2);

    mdiArea = new QMdiArea(central);
    layout->addWidget(mdiArea);
    setCentralWidget(central);

    // The single-shot timer is restarted by each ClockTick, so the clock keeps going only through
    // that method.
    clockTimer = new QTimer(this);
    // The clock shows minutes: it wakes once a minute, on the boundary, and a coarse timer
    // could come seconds late.
    clockTimer->setSingleShot(true);
    clockTimer->setTimerType(Qt::PreciseTimer);
    connect(clockTimer, &QTimer::timeout, this, &MainWindow::ClockTick);
    buildFileMenu();
}

void MainWindow::buildFileMenu() {
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    documentCommands_ = new QActionGroup(this);
    // The group only enables and disables its actions together. With no exclusion, it never
    // unchecks one action when another is checked.
    documentCommands_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    const auto addCommand = [&](const QString& text, const QKeySequence& shortcut,
                                void (MainWindow::*command)()) {
        QAction* action = fileMenu->addAction(text, this, command);
        action->setShortcut(shortcut);
        documentCommands_->addAction(action);
    };
    addCommand(QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &MainWindow::FileNew);
    addCommand(QStringLiteral("New from C&hordPro Song..."), {},
               &MainWindow::FileNewFromChordProSong);
    addCommand(QStringLiteral("&Open..."), QKeySequence(Qt::CTRL | Qt::Key_O),
               &MainWindow::FileOpen);
    addCommand(QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::FileSave);
    addCommand(QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A),
               &MainWindow::FileSaveAs);
    fileMenu->addSeparator();
    QMenu* exportMenu = fileMenu->addMenu(QStringLiteral("&Export"));
    documentCommands_->addAction(exportMenu->addAction(QStringLiteral("&ChordPro Song..."), this,
                                                       &MainWindow::FileExportChordProSong));
    // Until the first activation has made the document there is nothing to run them on.
    documentCommands_->setEnabled(false);
    fileMenu->addSeparator();
    addCommand(QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P),
               &MainWindow::FilePrint);
    fileMenu->addSeparator();
    // Exit is left out of the group, so the program can always be closed.
    fileMenu->addAction(QStringLiteral("E&xit"), this, &QWidget::close);

    QMenu* toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    toolsMenu->addAction(QStringLiteral("&Name a Chord..."), this, &MainWindow::ToolsNameChord)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    toolsMenu->addAction(QStringLiteral("&Listen..."), this, &MainWindow::ToolsListen)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    toolsMenu->addAction(QStringLiteral("&Volume Control"), this, &MainWindow::ToolsVolumeControl);
    toolsMenu->addSeparator();
    toolsMenu->addAction(QStringLiteral("&Options..."), this, &MainWindow::ToolsOptions);

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->addAction(QStringLiteral("&Help Topics"), this, &MainWindow::HelpTopics);
    helpMenu->addSeparator();
    helpMenu->addAction(QStringLiteral("Major &Scales"), this, &MainWindow::HelpMajorScales);
    helpMenu->addSeparator();
    helpMenu->addAction(QStringLiteral("&About ") + ProgramTitle, this, &MainWindow::HelpAbout);
    // The chord windows need the main window's area; until they exist these wait too.
    for (QAction* action : toolsMenu->actions() + helpMenu->actions())
        documentCommands_->addAction(action);
    // Disabling the group again also covers the actions added after the first call: Print and
    // every Tools and Help action.
    documentCommands_->setEnabled(false);
}

MainWindow::~MainWindow() = default;

bool MainWindow::checkSingleInstance() {
    // The lock is held in instanceLock_ for the window's life. When another instance holds it, the
    // user is told and Load ends the program.
    instanceLock_ = std::make_unique<InstanceLock>(context_.folders.instanceLockFile);
    if (instanceLock_->acquire())
        return true;
    RestoreDefaultPointer();
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    showMessage(ProgramTitle + QStringLiteral(" (") + executable +
                    QStringLiteral(") is already running!"),
                MessageIcon::Critical, ProgramTitle);
    return false;
}

void MainWindow::setUpWindow() {
    setWindowTitle(ProgramTitle);
    // The normal geometry is set before maximising, so un-maximising gives 4800 × 3600 twips at
    // 300, 300.
    setGeometry(twipsRect(300, 300, 4800, 3600));
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool MainWindow::loadChordLibrary() {
    const LibraryLoadResult result = LoadChordLibrary(context_);
    if (result.ok)
        return true;
    ReportError(result.message, MessageIcon::Critical, result.failure);
    return false;
}

// Settings must load before BuildToolbar, because the viewer pictures are drawn with
// settings.Fingering. A MIDI result other than EndProgram lets start-up go on.
bool MainWindow::Load() {
    if (!checkSingleInstance())
        return false;
    setUpWindow();
    context_.help.setHelpFolder(context_.folders.dataFolder + QStringLiteral("help/"));
    context_.help.setPlacementFile(context_.folders.settingsFile);
    if (OpenMidiOutput(context_.playback, context_.makeMidiOut()) == MidiStart::EndProgram)
        return false;
    // Settings are read from the settings file, together with the program's title and version and
    // its path.
    LoadSettings(context_.settings, context_.folders.settingsFile.toStdString(),
                 TitleAndVersion().toStdString(), context_.folders.programPath.toStdString());
    // The music and formula tables build themselves on first use.
    if (!loadChordLibrary())
        return false;
    SetUpChartFileDialog(*context_.fileDialog);
    // BuildToolbar runs last, once the settings, the chord library and the file dialog are set up.
    BuildToolbar();
    return true;
}

void MainWindow::BuildToolbar() {
    BuildPictures();
    toolbar_->BuildToolbar();
}

void MainWindow::runToolbarButton(int button) {
    // The order matches the toolbar captions New, Open, Save, Print, Options and Help. at() throws
    // for an index outside 0 to 5.
    static constexpr std::array<void (MainWindow::*)(), 6> commands{
        &MainWindow::FileNew,   &MainWindow::FileOpen,     &MainWindow::FileSave,
        &MainWindow::FilePrint, &MainWindow::ToolsOptions, &MainWindow::HelpTopics};
    (this->*commands.at(static_cast<std::size_t>(button)))();
}

// Chord properties and the tuner open as modals over the disabled chord windows, while the volume
// control opens without disabling them. Any other button number is ignored.
void MainWindow::openViewerTool(int button) {
    switch (button) {
    case ChordViewer::ChordProperties:
        overChordWindows([this] { ShowChordProperties(context_, this); });
        break;
    case ChordViewer::Tuner:
        overChordWindows([this] { ShowTuner(context_, this); });
        break;
    case ChordViewer::VolumeControl:
        OpenVolumeControl(this);
        break;
    default:
        break;
    }
}

void MainWindow::ClearToolbarHighlight() {
    toolbar_->ClearToolbarHighlight();
}

void MainWindow::BuildPictures() {
    // Without a start-up window there is no meter, so both the maximum and each advance are
    // skipped.
    if (startUp_)
        startUp_->setMaxSteps(ViewerPictureSteps + ToolbarPictureSteps);
    StoreViewerPictures();
    StoreMainToolbarPictures();
}

void MainWindow::advanceMeter() {
    if (startUp_)
        startUp_->UpdateStartUpMeter();
}

void MainWindow::StoreViewerPictures() {
    fbs::StoreViewerPictures(context_.pictures, palette(), context_.settings.Fingering,
                             [this] { advanceMeter(); });
}

void MainWindow::StoreMainToolbarPictures() {
    fbs::StoreMainToolbarPictures(context_.pictures, palette(), [this] { advanceMeter(); });
}

bool MainWindow::event(QEvent* event) {
    // Every activation goes through FirstActivation, which does its work only once. The event then
    // gets its normal handling.
    if (event->type() == QEvent::WindowActivate)
        FirstActivation();
    return QMainWindow::event(event);
}

// The message boxes shown here re-activate the window, which the activating_ guard answers.
void MainWindow::FirstActivation() {
    // Messages shown below re-activate this window; those activations must not start over.
    if (startupDone_ || activating_)
        return;
    activating_ = true;
    loadChordWindows();
    QCoreApplication::processEvents();
    bugFix_ = new FocusReturnWindow(this);
    bugFix_->hide();

    // The first tick shows the time and starts the minute timer.
    ClockTick();
    if (context_.settings.ShowToolbar != 0) {
        toolbarBox->show();
        // repaint() paints the newly shown toolbar at once, instead of at the next pass of the
        // event loop.
        toolbarBox->repaint();
    }
    // Start-up may still show the busy pointer; from the About window on, the user is asked.
    RestoreDefaultPointer();
    // About runs as a modal, so the chord windows appear only after it closes.
    HelpAbout();
    chordListWindow_->show();
    viewerWindow_->show();
    focusViewer();
    // startupDone_ is still false here and while the command-line file opens, so the
    // focusViewerRequested signals those raise are ignored. The viewer got its focus from
    // focusViewer just above.
    documents_->NewDocument(QStringLiteral("Untitled"));
    if (context_.settings.SkipOpeningHelpReminder == 0)
        showOpeningHelpReminder();
    documents_->OpenCommandLineFile();
    startupDone_ = true;
    activating_ = false;
}

void MainWindow::showOpeningHelpReminder() {
    const QString twoBreaks = QStringLiteral("\n\n");
    const QString text =
        QStringLiteral("Press F1 for Help with major windows.") + twoBreaks +
        QStringLiteral("When you're familiar with ") + ProgramTitle +
        QStringLiteral("'s interface, you can skip this message by choosing: ") + twoBreaks +
        QStringLiteral("Tools, Options..., Skip Opening Help Reminder") + twoBreaks +
        QStringLiteral("The best way to get started is to read the short Help topic, ") +
        QStringLiteral("\"Overview.\"") + twoBreaks +
        QStringLiteral("Would you like to read it now?");
    // Answering Yes opens the help at the Overview topic; No just closes the message.
    if (showMessage(text, MessageIcon::Information + MessageButtons::YesNo,
                    QStringLiteral("F1 for Help!")) == MessageAnswer::Yes)
        context_.help.ShowHelpContext(Help::OverviewContext);
}

// Each tick shows the current time and starts the single-shot timer again for the time
// MillisecondsToNextMinute gives for now.
void MainWindow::ClockTick() {
    const QTime now = context_.timeOfDay();
    showClockTime(now);
    clockTimer->start(MillisecondsToNextMinute(now));
}

void MainWindow::showClockTime(const QTime& time) {
    // With the toolbar off the label is left as it was, and the next tick or a toolbar toggle
    // updates it.
    if (context_.settings.ShowToolbar <= 0)
        return;
    const QString now = FormatClockTime(time);
    // The label holds the time with a space on each side, so it is trimmed before comparing. The
    // same minute shown again changes nothing.
    if (clockLabel->text().trimmed() == now)
        return;
    clockLabel->setText(QLatin1Char(' ') + now + QLatin1Char(' '));
    clockLabel->adjustSize();
    clockBox->resize(clockLabel->width(), clockBox->height());
    // The clock is placed from the screen's width, not the window's. On a 19200-twip screen a
    // 1200-twip box gives 19200 − (1200 + 135) = 17865.
    const int left = ScreenSizeTwips().width() - (twips(clockBox->width()) + ClockRightMargin);
    // The box moves only when its left edge changes, and its top stays where the constructor
    // centred it.
    if (left != lastClockLeft_) {
        lastClockLeft_ = left;
        clockBox->move(pixels(left), clockBox->y());
    }
}

// The viewer asks the list to add chords, and the list asks the viewer to show them and to take
// the focus.
void MainWindow::loadChordWindows() {
    chordList_ = new ChordList(context_);
    chordListWindow_ = chordList_->LoadInto(mdiArea);
    viewer_ = new ChordViewer(context_);
    viewerWindow_ = AddFixedSubWindow(mdiArea, viewer_);
    connect(viewer_, &ChordViewer::addChordRequested, chordList_, &ChordList::AddChordToList);
    connect(chordList_, &ChordList::showChordRequested, viewer_, &ChordViewer::ShowChord);
    connect(chordList_, &ChordList::activateViewerRequested, this, &MainWindow::focusViewer);
    // The viewer's tool tip goes when the pointer moves over the main window's free area.
    new PointerMoves(mdiArea->viewport(), [this] { viewer_->EraseToolTip(); });

    documents_ = std::make_unique<Documents>(context_, *this, *chordList_);
    // Direct connections: each request is carried out before the document goes on.
    Documents* documents = documents_.get();
    connect(documents, &Documents::clearViewerRequested, viewer_, &ChordViewer::ClearViewer,
            Qt::DirectConnection);
    connect(documents, &Documents::reloadChordMenuRequested, viewer_, &ChordViewer::ReloadChordMenu,
            Qt::DirectConnection);
    connect(documents, &Documents::centreViewerRequested, this, &MainWindow::centreViewer,
            Qt::DirectConnection);
    // A new document takes the focus to the viewer once start-up has shown the windows.
    connect(
        documents, &Documents::focusViewerRequested, this,
        [this] {
            if (startupDone_)
                focusViewer();
        },
        Qt::DirectConnection);
    connect(viewer_, &ChordViewer::modalOpening, this, &MainWindow::DisableChordWindows);
    connect(viewer_, &ChordViewer::modalClosed, this, &MainWindow::restoreChordWindowFocus);
    connect(viewer_, &ChordViewer::endProgramRequested, this, &MainWindow::close);
    connect(viewer_, &ChordViewer::toolRequested, this, &MainWindow::openViewerTool);
    connect(viewer_, &ChordViewer::diagnosticsRequested, this,
            [this] { overChordWindows([this] { ShowDiagnostics(context_, this); }); });
    // The chord windows now exist, so the File, Tools and Help commands can run.
    documentCommands_->setEnabled(true);
}

void MainWindow::centreViewer() {
    // The main window's area lies below the toolbar, so centring in it keeps the viewer
    // clear of the toolbar too. A toolbar just shown or hidden must have given or taken its
    // room first, or the viewer is centred in the area as it was.
    centralWidget()->layout()->activate();
    viewerWindow_->move(ViewerPosition(mdiArea->contentsRect().size(),
                                       chordListWindow_->frameGeometry(),
                                       viewerWindow_->frameGeometry().size()));
}

// The viewer is resized first and its subwindow fixed to the new size hint. The list then resizes
// and moves to its corner, and the viewer is centred against the list's new frame.
void MainWindow::showChordWindowsAtSize() {
    const Zoom zoom(context_.settings.clampedSize());
    viewer_->ShowAtSize(zoom);
    viewerWindow_->setFixedSize(viewerWindow_->sizeHint());
    chordList_->ShowAtSize(zoom);
    chordList_->PlaceInCorner();
    centreViewer();
}

void MainWindow::focusViewer() {
    // The viewer's subwindow is made active before the viewer gets the focus inside it.
    mdiArea->setActiveSubWindow(viewerWindow_);
    viewer_->setFocus();
}

void MainWindow::DisableChordWindows() {
    // Both subwindows are disabled, so neither takes input while a modal window is open over them.
    chordListWindow_->setEnabled(false);
    viewerWindow_->setEnabled(false);
}

void MainWindow::restoreChordWindowFocus() {
    RestoreChordWindowFocus(bugFix_, chordListWindow_, viewerWindow_);
    focusViewer();
}

// The chord windows are disabled, openModal runs to its end, and focus is restored, in that order.
void MainWindow::overChordWindows(const std::function<void()>& openModal) {
    DisableChordWindows();
    openModal();
    restoreChordWindowFocus();
}

// The focus is restored only when the viewer window is disabled, that is, when the command
// disabled the chord windows earlier.
void MainWindow::refocusChordWindows() {
    if (!viewerWindow_->isEnabled())
        restoreChordWindowFocus();
}

// An unchanged document is replaced without clearing the toolbar light or disabling the chord
// windows, so refocusChordWindows then leaves the focus alone.
void MainWindow::FileNew() {
    SilenceNotes(context_.playback);
    if (context_.document.changed) {
        ClearToolbarHighlight();
        DisableChordWindows();
    }
    documents_->New();
    refocusChordWindows();
}

void MainWindow::FileOpen() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    DisableChordWindows();
    documents_->Open();
    refocusChordWindows();
}

void MainWindow::FileSave() {
    // Only a document still named Untitled gets the full modal preparation. For a named one,
    // refocusChordWindows has nothing to restore.
    if (context_.document.fileName == QStringLiteral("Untitled")) {
        ClearToolbarHighlight();
        SilenceNotes(context_.playback);
        DisableChordWindows();
    }
    documents_->Save();
    refocusChordWindows();
}

void MainWindow::FileSaveAs() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    DisableChordWindows();
    documents_->SaveAs();
    refocusChordWindows();
}

void MainWindow::FileNewFromChordProSong() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    DisableChordWindows();
    documents_->NewFromChordProSong();
    refocusChordWindows();
}

void MainWindow::FileExportChordProSong() {
    ClearToolbarHighlight();
    DisableChordWindows();
    documents_->ExportChordProSong();
    refocusChordWindows();
}

void MainWindow::FilePrint() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    DisableChordWindows();
    // printSession_ lasts across prints. The window gets the chart's entries and the document
    // title.
    PrintWindow window(context_, printSession_,
                       {chordList_->chart().Entries(), documents_->documentTitle()}, this);
    context_.runModal(window);
    restoreChordWindowFocus();
}

void MainWindow::ToolsNameChord() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    overChordWindows([this] {
        // The namer's connections last only as long as namer, which is destroyed when the lambda
        // ends.
        ChordNamerWindow namer(context_, ChosenStrings(context_.settings), this);
        connect(&namer, &ChordNamerWindow::showChordRequested, viewer_, &ChordViewer::ShowChord);
        connect(&namer, &ChordNamerWindow::addChordRequested, chordList_, &ChordList::AddEntry);
        context_.runModal(namer);
    });
}

void MainWindow::ToolsListen() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    overChordWindows([this] {
        // capture is declared before listen, so it is destroyed after it and outlives the window
        // that uses it.
        const std::unique_ptr<AudioCapture> capture = context_.makeCapture();
        ListenWindow listen(context_, *capture, this);
        ShowStringChecksInViewer(listen, *viewer_);
        context_.runModal(listen);
    });
}

void MainWindow::ToolsVolumeControl() {
    // The volume control opens with the chord windows still enabled.
    OpenVolumeControl(this);
}

void MainWindow::ToolsOptions() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    OptionsWindow options(context_, this);
    ShowLookChangesInViewer(options, *viewer_);
    // Hiding or showing the toolbar changes the free area. ClockTick resets the time and the
    // timer, the list moves back to its corner, and the viewer is centred in the new area.
    connect(&options, &OptionsWindow::toolbarToggled, this, [this](bool shown) {
        toolbarBox->setVisible(shown);
        // The clock kept still while the toolbar was off.
        ClockTick();
        chordList_->PlaceInCorner();
        centreViewer();
    });
    connect(&options, &OptionsWindow::sizeChanged, this, &MainWindow::showChordWindowsAtSize);
    context_.runModal(options);
}

void MainWindow::HelpTopics() {
    // Help topics open without clearing the toolbar light or disabling the chord windows.
    SilenceNotes(context_.playback);
    context_.help.ShowHelpTopics();
}

void MainWindow::HelpMajorScales() {
    ClearToolbarHighlight();
    SilenceNotes(context_.playback);
    DisableChordWindows();
    MajorScalesWindow scales(this);
    scales.ShowAtSize(Zoom(context_.settings.clampedSize()));
    context_.runModal(scales);
    restoreChordWindowFocus();
}

void MainWindow::HelpAbout() {
    // The window is maximised again before About opens over it, including when About runs during
    // start-up.
    setWindowState(windowState() | Qt::WindowMaximized);
    DisableChordWindows();
    ClearToolbarHighlight();
    AboutWindow about(context_, this);
    context_.runModal(about);
    restoreChordWindowFocus();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Before the first activation there are no documents and nothing to save. A refused save
    // prompt ignores the event, so the window stays open.
    if (documents_ && !documents_->AskSaveChanges()) {
        event->ignore();
        return;
    }
    clockTimer->stop();
    // Either subwindow may not exist yet when the window closes before the first activation.
    for (QMdiSubWindow* window : {chordListWindow_, viewerWindow_}) {
        if (window)
            window->close();
    }
    // MIDI output closes after the subwindows, and the settings are saved before the help closes.
    CloseMidiOutput(context_.playback);
    SaveSettings(context_.settings, context_.folders.settingsFile.toStdString(),
                 TitleAndVersion().toStdString());
    context_.help.CloseHelp();
    event->accept();
    // quit() ends the event loop even while other top-level windows, such as the help window,
    // remain.
    QCoreApplication::quit();
}

} // namespace fbs
