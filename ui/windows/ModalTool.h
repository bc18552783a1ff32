#pragma once

#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "ui/shell/AppState.h"
#include "ui/widgets/MessageBox.h"

#include <QDialog>

namespace fbs {

// The sound windows open modally over the chord windows: those are disabled while the window
// is open, and the focus goes back to them when it closes.
inline void RunModalTool(AppState& state, QDialog& window) {
    if (state.disableChordWindows)
        state.disableChordWindows();
    state.runModal(window);
    if (state.restoreChordWindowFocus)
        state.restoreChordWindowFocus();
}

// A border box whose refusals show as plain messages, as every window reports them.
inline BevelPainter SoundWindowBox() {
    return BevelPainter(
        [](const QString& message) { ShowMessage(message, msg::OkOnly, ProgramTitle); });
}

} // namespace fbs
