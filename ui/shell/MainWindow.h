#pragma once

#include "platform/InstanceLock.h"
#include "ui/windows/PrintWindow.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTime;
class QTimer;

namespace fbs {

struct ProgramContext;
class Documents;
class FocusReturnWindow;
class ChordList;
class ChordViewer;
class MainToolbar;
class StartUpWindow;
class PictureBox;

// The main window: menu bar, toolbar with its clock, and the area the chord windows live in.
// Loading it runs the start-up steps; its first activation opens the working windows; closing
// it is the program's shutdown.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(ProgramContext& context, StartUpWindow* startUp);
    ~MainWindow() override;

    // The load steps, in order. False when the program must end (already reported).
    bool Load();

    // The first-activation tasks; runs once, however often the window is activated.
    void FirstActivation();
    // True once the first activation's tasks have all run.
    bool startupDone() const { return startupDone_; }

    // Shows the time when it changed and wakes again at the next minute boundary.
    void ClockTick();

    // Sets the meter's step count, then prepares the pictures (each step advances the meter).
    void BuildPictures();

    // Keeps the chord windows from being used while a modal window is open.
    void DisableChordWindows();
    // No toolbar button looks highlighted while a command's window is open.
    void ClearToolbarHighlight();

    // The File commands.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FileNewFromChordProSong();
    void FileExportChordProSong();
    void FilePrint();
    // The Tools and Help commands.
    void ToolsNameChord();
    void ToolsListen();
    void ToolsVolumeControl();
    void ToolsOptions();
    void HelpTopics();
    void HelpMajorScales();
    void HelpAbout();

    PictureBox* toolbarBox = nullptr;
    PictureBox* clockBox = nullptr;
    QLabel* clockLabel = nullptr;
    QTimer* clockTimer = nullptr;
    QMdiArea* mdiArea = nullptr;
    FocusReturnWindow* bugFix() const { return bugFix_; }
    // Both exist from the first activation on.
    ChordList* chordList() const { return chordList_; }
    ChordViewer* viewer() const { return viewer_; }
    Documents* documents() const { return documents_.get(); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool checkSingleInstance();
    void setUpWindow();
    bool loadChordLibrary();
    void BuildToolbar();
    void StoreViewerPictures();
    void StoreMainToolbarPictures();
    void showOpeningHelpReminder();
    void showClockTime(const QTime& time);
    void advanceMeter();
    void buildFileMenu();
    void loadChordWindows();
    // After a command: the chord windows are enabled again if it left them disabled.
    void refocusChordWindows();
    // Opens a modal window with the chord windows disabled meanwhile and the focus given back
    // to them afterwards.
    void overChordWindows(const std::function<void()>& openModal);
    void runToolbarButton(int button);
    // The viewer's buttons for chord properties, the tuner and the volume control.
    void openViewerTool(int button);
    void restoreChordWindowFocus();
    void centreViewer();
    // The size chosen in the options is given to the viewer and the chord list.
    void showChordWindowsAtSize();
    void focusViewer();

    ProgramContext& context_;
    QPointer<StartUpWindow> startUp_;
    FocusReturnWindow* bugFix_ = nullptr;
    ChordList* chordList_ = nullptr;
    QMdiSubWindow* chordListWindow_ = nullptr;
    ChordViewer* viewer_ = nullptr;
    MainToolbar* toolbar_ = nullptr;
    QMdiSubWindow* viewerWindow_ = nullptr;
    std::unique_ptr<Documents> documents_;
    bool startupDone_ = false;
    // The print title and the printer's set-up outlast one opening of the print window.
    PrintSession printSession_;
    // The File commands that need the document; usable once it exists.
    QActionGroup* documentCommands_ = nullptr;
    bool activating_ = false;
    int lastClockLeft_ = -1;
    std::unique_ptr<InstanceLock> instanceLock_;
};

} // namespace fbs
