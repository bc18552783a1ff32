#pragma once

#include <memory>

namespace fbs {

struct AppState;
class MainWindow;

// Shows the splash, loads and shows the main window, then removes the splash. Returns the
// main window, or nullptr when start-up had to stop (the reason was already reported).
std::unique_ptr<MainWindow> ProgramMain(AppState& state);

} // namespace fbs
