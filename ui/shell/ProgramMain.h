#pragma once

#include <memory>

namespace fbs {

struct ProgramContext;
class MainWindow;

// Shows the splash, loads and shows the main window, then removes the splash. Returns the
// main window, or nullptr when start-up had to stop (the reason was already reported).
std::unique_ptr<MainWindow> ProgramMain(ProgramContext& context);

} // namespace fbs
