#pragma once

#include "core/settings/RuntimeError.h"

#include <QString>

namespace fbs {

struct ProgramContext;

struct LibraryLoadResult {
    bool ok = true;
    QString message;
    RuntimeError failure;
};

// Reads the chord index into the chord state, after checking that both library files are
// there. On failure, the text and failure for the error report.
LibraryLoadResult LoadChordLibrary(ProgramContext& context);

} // namespace fbs
