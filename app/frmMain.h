#pragma once

#include "platform/InstanceLock.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QMdiArea;
class QTimer;

namespace fbs {

struct AppState;
class frmBugFix;
class frmStartUp;
class PictureBox;

// The main window: menu bar, toolbar with its clock, and the area the chord windows live in.
// Loading it runs the start-up steps; its first activation opens the working windows; closing
// it is the program's shutdown.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain(AppState& state, frmStartUp* startUp);
    ~frmMain() override;

    // The load steps, in order. False when the program must end (already reported).
    bool Load();

    // The first-activation tasks; runs once, however often the window is activated.
    void FirstActivation();

    // One tick of the clock.
    void ClockTick();

    // Sets the meter's step count, then prepares the pictures (each step advances the meter).
    void BuildPictures();

    void NewDocument(const QString& name);
    void UpdateMainCaption();
    // False when the user cancelled.
    bool AskSaveChanges();

    PictureBox* pbToolBar = nullptr;
    PictureBox* pbClock = nullptr;
    QLabel* labClock = nullptr;
    QTimer* timClock = nullptr;
    QMdiArea* mdiArea = nullptr;
    frmBugFix* bugFix() const { return bugFix_; }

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
    void advanceMeter();

    AppState& state_;
    QPointer<frmStartUp> startUp_;
    frmBugFix* bugFix_ = nullptr;
    bool activating_ = false;
    int lastClockLeft_ = -1;
    std::unique_ptr<InstanceLock> instanceLock_;
};

} // namespace fbs
