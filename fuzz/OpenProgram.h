#pragma once

// The part of the program that opens documents, once per fuzzer, on the offscreen platform,
// with message boxes answered at once.

#include "tests/support/ScriptedResponder.h"
#include "ui/shell/Documents.h"
#include "ui/shell/ProgramContext.h"
#include "ui/windows/ChordList.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace fbs::fuzz {

struct OpenProgram {
    test::ScriptedResponder responder;
    ProgramContext context;
    QWidget mainWindow;
    ChordList chordList{context};
    Documents documents{context, mainWindow, chordList};
};

// Never deleted: the fuzzer ends the process, and Qt objects outliving main() is its way.
inline OpenProgram& StartOpenProgram(int* argc, char*** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QApplication(*argc, *argv);
    return *new OpenProgram;
}

} // namespace fbs::fuzz
