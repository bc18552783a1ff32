#include "ui/shell/ProgramMain.h"

#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/StartUpWindow.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace fbs {
namespace {

// Timing start-up (FBS_QUIT_AFTER_STARTUP=1) needs a run that nobody has to answer: messages
// are declined and modal windows closed as they open (the About window's greeting chord is the
// user's time, like the window itself), and the program ends right after the first activation.
bool quitAfterStartUp() {
    return qEnvironmentVariableIntValue("FBS_QUIT_AFTER_STARTUP") == 1;
}

class DeclineEverything final : public MessageResponder {
public:
    MessageAnswer answer(const MessageRequest& request) override {
        return declined(request.style.buttons);
    }
};

void answerWindowsAtOnce(ProgramContext& context) {
    static DeclineEverything decline;
    setMessageResponder(&decline);
    context.runModal = [](QDialog&) { return int(QDialog::Accepted); };
}

// Ends the process as soon as the first activation has finished (it may still be running when
// a window activation started it first). Leaving without the shutdown keeps the time
// destructors spend closing the sound outputs out of the start-up figure.
void endAfterStartUp(const MainWindow& window) {
    if (!window.startupDone()) {
        QTimer::singleShot(0, qApp, [&window] { endAfterStartUp(window); });
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

std::unique_ptr<MainWindow> ProgramMain(ProgramContext& context) {
    const bool timingStartUp = quitAfterStartUp();
    if (timingStartUp)
        answerWindowsAtOnce(context);
    ShowHourglass();
    auto startUp = std::make_unique<StartUpWindow>();
    startUp->show();
    QCoreApplication::processEvents();

    auto main = std::make_unique<MainWindow>(context, startUp.get());
    const bool loaded = main->Load();
    if (loaded) {
        main->show();
        // Window managers activate a new window, but a bare X server never does: the first
        // activation's tasks must not wait for an activation that may not come.
        QTimer::singleShot(0, main.get(), [window = main.get(), timingStartUp] {
            window->FirstActivation();
            if (timingStartUp)
                endAfterStartUp(*window);
        });
    }
    startUp.reset();
    QCoreApplication::processEvents();
    RestoreDefaultPointer();
    if (!loaded)
        return nullptr;
    return main;
}

} // namespace fbs
