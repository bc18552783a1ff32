#pragma once

#include "platform/PathNames.h"

#include <QObject>
#include <QString>
#include <optional>

class QWidget;

namespace fbs {

struct ProgramContext;
class FileDialog;
class ChordList;

// Start-up: the program's file dialog offers chord-chart documents.
void SetUpChartFileDialog(FileDialog& dialog);

// The open chord-chart document: its name and caption, reading and writing it, and the File
// commands. The document's chords are the chord list's.
class Documents : public QObject {
    Q_OBJECT
public:
    Documents(ProgramContext& context, QWidget& mainWindow, ChordList& chordList);

    // An empty document called `name`.
    void NewDocument(const QString& name);
    // Reads the document file (already validated) into the emptied chord list. A file that
    // cannot be read is reported and leaves a new Untitled document.
    void ReadDocument();
    // Writes the document to its file. A failure is reported, the old file stays as
    // it was and the document stays changed; returns false then.
    bool WriteDocument();
    // Checks the header of a file about to be opened; shows its own messages.
    bool ValidateChartFile(const QString& path);
    // The path chosen to open; nothing when the user cancelled.
    std::optional<QString> ChooseOpenFile();
    // On true the chosen path is the document's name.
    bool ChooseSaveFile();
    // The save-changes question, when there are changes. False when the user cancelled, or
    // when saving failed, so that nothing unsaved is thrown away.
    bool AskSaveChanges();
    void UpdateMainCaption();
    // The file title as the caption, the save question and the print heading show it.
    QString documentTitle() const;
    // Opens the document named on the command line, if any (once, at start-up).
    void OpenCommandLineFile();

    void New();
    void Open();
    void Save();
    void SaveAs();
    // After the save-changes question, a new untitled chart of the chords a ChordPro song
    // uses; what the song holds that could not be kept is listed, with its line numbers.
    void NewFromChordProSong();
    // The chart written as a ChordPro song, titled with the document's file title.
    void ExportChordProSong();

signals:
    // What a new document asks of the viewer and the chord menu, in this order, with the chord
    // list emptied between the first two. The main window carries them out at once, before
    // the document goes on, so a message about the file is shown over the reset windows.
    void clearViewerRequested();
    void reloadChordMenuRequested();
    void centreViewerRequested();
    void focusViewerRequested();

private:
    bool isUntitled() const;
    void setDocumentFileName(const QString& name);
    void resetForNewDocument();
    // The folder the file dialogs start in: the most recent one while it exists.
    QString recentFolder();
    void rememberFolderOf(const QString& path);
    // The song to read or write; nothing when the user cancelled.
    std::optional<QString> chooseSongFile(bool save);

    ProgramContext& context_;
    QWidget& mainWindow_;
    ChordList& chordList_;
    // A document named on the command line is shown by its name in capitals.
    bool titleInCapitals_ = false;
};

} // namespace fbs
