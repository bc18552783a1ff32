#include "app/ProgramMain.h"

#include "app/frmMain.h"
#include "app/frmStartUp.h"
#include "platform/Pointer.h"

#include <QCoreApplication>
#include <QTimer>

namespace fbs {

std::unique_ptr<frmMain> ProgramMain(AppState& state) {
    ShowHourglass();
    auto startUp = std::make_unique<frmStartUp>();
    startUp->show();
    QCoreApplication::processEvents();

    auto main = std::make_unique<frmMain>(state, startUp.get());
    const bool loaded = main->Load();
    if (loaded) {
        main->show();
        // Window managers activate a new window, but a bare X server never does: the first
        // activation's tasks must not wait for an activation that may not come.
        QTimer::singleShot(0, main.get(), &frmMain::FirstActivation);
    }
    startUp.reset();
    QCoreApplication::processEvents();
    RestoreDefaultPointer();
    if (!loaded)
        return nullptr;
    return main;
}

} // namespace fbs
