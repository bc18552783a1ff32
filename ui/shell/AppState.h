#pragma once

#include "core/fingering/ChordState.h"
#include "core/settings/Settings.h"
#include "core/sound/Mixer.h"
#include "core/sound/Playback.h"
#include "platform/MidiOutChoice.h"
#include "render/PictureStore.h"
#include "ui/shell/Help.h"
#include "ui/widgets/FileDialog.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>

namespace fbs {

// Everything the program shares between its windows for the whole run. Created once at
// start-up and handed to the windows; tests make a fresh one per case.
struct AppState {
    // Folder of the executable (ends in "/"), the folder the library files are read from,
    // and the settings file.
    QString programPath;
    QString dataFolder;
    QString settingsFile;
    // Empty: the standard lock in the user's runtime folder.
    QString instanceLockFile;

    Settings settings;
    ChordState chord;
    PictureStore pictures;
    Playback playback;
    // The master volume; without one (or without devices) the volume sliders are not offered.
    std::unique_ptr<Mixer> mixer;
    // The MIDI output start-up opens: by default the one the command line chose (a soundfont
    // or an external port); tests hand in a recording one.
    MidiOutOptions midiOptions;
    std::function<std::unique_ptr<MidiOut>()> makeMidiOut = [this] {
        return MakeMidiOut(midiOptions, "Fretboardsmith");
    };

    // The control that last had the focus among those that record themselves; toolbars
    // hand the focus back to it.
    QPointer<QWidget> LastFocusedControl;

    // Main-window services the chord windows call; set by the main window.
    std::function<void()> disableChordWindows;
    std::function<void()> restoreChordWindowFocus;
    std::function<void()> closeMainWindow;
    // The viewer's buttons for chord properties, the tuner and the volume control (by index).
    std::function<void(int button)> openViewerTool;
    std::function<void()> openDiagnostics;
    // Runs a modal window and returns its result; tests answer without waiting for a user.
    std::function<int(QDialog& window)> runModal = [](QDialog& window) { return window.exec(); };
    Help help;

    QString DocumentFileName;
    bool DocumentChanged = false;
    QString commandLineFile;
    // The program's open and save dialog for chord-chart documents; tests script their own.
    std::unique_ptr<FileDialog> fileDialog = std::make_unique<QtFileDialog>();

    // Plays one of the program's short sounds by its file name ("Utopia Open.WAV"); silent
    // until the wave player is connected, and in tests that record the names instead.
    std::function<void(const QString& fileName)> playWaveFile = [](const QString&) {};

    bool StartupDone = false;

    // The clock's time source; tests set a fixed time.
    std::function<QTime()> timeOfDay = [] { return QTime::currentTime(); };
};

} // namespace fbs
