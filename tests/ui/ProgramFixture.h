#pragma once

// The whole program in a program folder of its own: a tiny fingering library, the settings
// file, the single-instance lock and the help topics live there. Modal windows are recorded
// by caption and closed at once; message boxes are answered by the script.

#include "tests/support/RecordingMidiOut.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/SilentCapture.h"
#include "tests/support/TemporaryFolder.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ProgramMain.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace fbs::test {

inline QString qPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The item of the main window's menus with `text` ("&Print..."), or null.
inline QAction* MenuItem(const MainWindow& window, const QString& text) {
    for (const QAction* menu : window.menuBar()->actions()) {
        for (QAction* item : menu->menu()->actions()) {
            if (item->text() == text)
                return item;
        }
    }
    return nullptr;
}

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        context.folders.programPath = qPath(folder.path()) + QLatin1Char('/');
        context.folders.dataFolder = context.folders.programPath;
        context.folders.settingsFile = context.folders.programPath + QStringLiteral("FS.INI");
        context.folders.instanceLockFile =
            context.folders.programPath + QStringLiteral("fretboardsmith.lock");
        context.makeMidiOut = [] { return std::make_unique<RecordingMidiOut>(); };
        context.makeCapture = [] { return std::make_unique<SilentCapture>(); };
        context.playback.wait = [](double) {};
        context.runModal = [this](QDialog& window) {
            modals.append(window.windowTitle());
            return int(QDialog::Accepted);
        };
        writeLibrary();
    }

    // Every chord indexed at record 1 of an empty CHORDS.DAT: the files exist, nothing loads.
    void writeLibrary() {
        std::string index;
        for (int k = 0; k < 84; ++k)
            index += std::string("\1\0", 2);
        WriteWholeFile(folder / "Index.dat", index);
        WriteWholeFile(folder / "CHORDS.DAT", "");
    }

    void writeSettings(std::string_view lines) {
        WriteWholeFile(folder / "FS.INI", "[Fretboardsmith 3.2]\n" + std::string(lines));
    }

    // Runs start-up; when it succeeds, waits for the first activation's tasks to finish.
    std::unique_ptr<MainWindow> start() {
        auto window = ProgramMain(context);
        if (window) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return window->startupDone(); }, 5000));
        }
        return window;
    }

    TemporaryFolder folder;
    ProgramContext context;
    ScriptedResponder responder;
    QStringList modals;
};

} // namespace fbs::test
