#pragma once

#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "ui/widgets/MessageBox.h"

#include <QDialog>

namespace fbs {

// A border box whose refusals show as plain messages, as every window reports them.
inline BevelPainter SoundWindowBox() {
    return BevelPainter(
        [](const QString& message) { showMessage(message, MessageButtons::Ok, ProgramTitle); });
}

} // namespace fbs
