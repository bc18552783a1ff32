#pragma once

#include "core/fingering/ChordState.h"
#include "core/settings/Settings.h"
#include "core/sound/AudioCapture.h"
#include "core/sound/Mixer.h"
#include "core/sound/Playback.h"
#include "platform/MidiOutChoice.h"
#include "platform/PulseCapture.h"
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

// Where the program finds its files.
struct ProgramFolders {
    // Folder of the executable (ends in "/"), the folder the library files are read from,
    // and the settings file.
    QString programPath;
    QString dataFolder;
    QString settingsFile;
    // Empty: the standard lock in the user's runtime folder.
    QString instanceLockFile;
};

// The open chord-chart document as every window sees it: its file and whether it holds
// changes not yet saved.
struct OpenDocument {
    QString fileName;
    bool changed = false;
    // The document named on the command line, opened once start-up is done.
    QString commandLineFile;
};

// The services the program's windows share for the whole run. Created once at start-up and
// handed to the windows; tests make a fresh one per case. What windows tell one another
// travels by their signals, which the main window connects.
struct ProgramContext {
    ProgramFolders folders;
    Settings settings;
    ChordState chord;
    OpenDocument document;
    PictureStore pictures;
    Playback playback;
    // Plays one of the program's short sounds by its file name ("Utopia Open.WAV"); silent
    // until the wave player is connected, and in tests that record the names instead.
    std::function<void(const QString& fileName)> playWaveFile = [](const QString&) {};
    // The MIDI output start-up opens: by default the one the command line chose (a soundfont
    // or an external port); tests hand in a recording one.
    std::function<std::unique_ptr<MidiOut>()> makeMidiOut = [] {
        return MakeMidiOut(MidiOutOptions{}, "Fretboardsmith");
    };
    // The microphone the Listen window hears, made when the window opens; tests hand in one
    // that plays recordings.
    std::function<std::unique_ptr<AudioCapture>()> makeCapture = [] {
        return std::make_unique<PulseCapture>("Fretboardsmith");
    };
    // The master volume; without one (or without devices) the volume sliders are not offered.
    std::unique_ptr<Mixer> mixer;
    Help help;
    // The program's open and save dialog for chord-chart documents; tests script their own.
    std::unique_ptr<FileDialog> fileDialog = std::make_unique<QtFileDialog>();
    // Runs a modal window and returns its result; tests answer without waiting for a user.
    std::function<int(QDialog& window)> runModal = [](QDialog& window) { return window.exec(); };
    // The clock's time source; tests set a fixed time.
    std::function<QTime()> timeOfDay = [] { return QTime::currentTime(); };

    // The control that last had the focus among those that record themselves; toolbars
    // hand the focus back to it.
    QPointer<QWidget> LastFocusedControl;
};

} // namespace fbs
