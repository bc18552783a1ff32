/*
 * Keeps the open chord-chart document's name, caption and changed flag in the shared program
 * context and carries out the File commands through the program's one file dialog. Commands that
 * would drop the chords go through AskSaveChanges first, and Open validates a file's header before
 * ReadDocument reads it. Reading always starts by zeroing the chord state and sending the reset
 * signals, then loads the entries into the chord list. Writing clears the changed flag only when
 * the file was replaced. Each dialog starts in the remembered folder and stores the chosen file's
 * folder for next time.
 */
#include "ui/shell/Documents.h"

#include "core/chart/ChartFile.h"
#include "core/settings/FileIo.h"
#include "platform/ChartOpening.h"
#include "platform/ChordProFiles.h"
#include "platform/Program.h"
#include "platform/ProgramFolder.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/windows/ChordList.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace fbs {

namespace {

// The name of a document that has no file yet; while the name is exactly this, Save turns into
// SaveAs.
const QString Untitled = QStringLiteral("Untitled");
const QString TwoBreaks = QStringLiteral("\n\n");

// What opening a document has to say, in a message box: the error report of a failure, or the
// message with the icon of its kind.
void showChartMessage(const ChartMessage& message) {
    // A failure goes to the common error report with its number; other messages get the
    // Information icon for a notice and the Critical icon otherwise.
    if (message.failure) {
        ReportError(message.lines, MessageIcon::Critical, *message.failure);
        return;
    }
    const MessageIcon icon = message.kind == ChartMessage::Kind::Notice ? MessageIcon::Information
                                                                        : MessageIcon::Critical;
    showMessage(message.lines, icon, ProgramTitle);
}

// The lines a message lists at most; a song full of oddities is summed up after them.
constexpr qsizetype LongestList = 20;

// With 25 warnings the first 20 lines are shown, followed by "... and 5 more."
QString listed(const QStringList& lines) {
    QString text = lines.mid(0, LongestList).join(QLatin1Char('\n'));
    if (lines.size() > LongestList)
        text += QStringLiteral("\n... and %1 more.").arg(lines.size() - LongestList);
    return text;
}

} // namespace

void SetUpChartFileDialog(FileDialog& dialog) {
    dialog.Filter = QStringLiteral("Guitar-Chord-Chart files (*.gcc)");
    dialog.DefaultExt = QStringLiteral("gcc");
}

Documents::Documents(ProgramContext& context, QWidget& mainWindow, ChordList& chordList)
    : context_(context)
    , mainWindow_(mainWindow)
    , chordList_(chordList) {}

bool Documents::isUntitled() const {
    return context_.document.fileName == Untitled;
}

// Any new name drops the capitals, so only OpenCommandLineFile, which sets them after naming the
// document, shows a title in capitals; a failed read that renames the document Untitled drops them
// again.
void Documents::setDocumentFileName(const QString& name) {
    context_.document.fileName = name;
    titleInCapitals_ = false;
}

QString Documents::documentTitle() const {
    const QString title = FileTitle(context_.document.fileName);
    return titleInCapitals_ ? title.toUpper() : title;
}

void Documents::UpdateMainCaption() {
    mainWindow_.setWindowTitle(documentTitle() + QStringLiteral(" - ") + ProgramTitle);
}

// The chord selection is zeroed before the signals are sent, so the viewer and chord menu rebuild
// from an empty state.
void Documents::resetForNewDocument() {
    mainWindow_.setWindowState(mainWindow_.windowState() | Qt::WindowMaximized);
    ChordState& chord = context_.chord;
    chord.CurrentAlternative = 0;
    chord.Alternatives.clear();
    chord.AccidentalFlag = 0;
    chord.CurrentFormula = 0;
    chord.CurrentInversion = 0;
    chord.CurrentRoot = 0;
    emit clearViewerRequested();
    chordList_.ResetList();
    emit reloadChordMenuRequested();
    emit centreViewerRequested();
    emit focusViewerRequested();
}

void Documents::NewDocument(const QString& name) {
    resetForNewDocument();
    setDocumentFileName(name);
    UpdateMainCaption();
    context_.document.changed = false;
}

void Documents::ReadDocument() {
    resetForNewDocument();
    const ChartReading reading = readChartFile(context_.document.fileName);
    // The caller has already set the file name; a failed read is reported and then replaced with
    // an empty Untitled document.
    if (reading.failed()) {
        showChartMessage(*reading.message);
        NewDocument(Untitled);
        return;
    }
    if (reading.message) {
        showChartMessage(*reading.message);
    } else {
        // The busy pointer stays up only while the entries load.
        ShowHourglass();
        chordList_.LoadEntries(reading.entries);
        RestoreDefaultPointer();
    }
    UpdateMainCaption();
    context_.document.changed = false;
}

bool Documents::WriteDocument() {
    // When WriteChartDocument gives no bytes, the file is left untouched and reported as an
    // invalid file format.
    const std::optional<std::string> bytes = WriteChartDocument(chordList_.chart().Entries());
    const std::optional<RuntimeError> failure =
        bytes ? ReplaceFile(nativePath(context_.document.fileName), *bytes)
              : errors::invalidFileFormat();
    // The caption is refreshed whether or not the write succeeded, since ChooseSaveFile may just
    // have renamed the document.
    UpdateMainCaption();
    if (failure) {
        ReportError(QStringLiteral("Error writing:") + TwoBreaks + context_.document.fileName,
                    MessageIcon::Critical, *failure);
        return false;
    }
    context_.document.changed = false;
    return true;
}

bool Documents::ValidateChartFile(const QString& path) {
    const std::optional<ChartMessage> refusal = checkChartFile(path);
    if (refusal)
        showChartMessage(*refusal);
    return !refusal;
}

// Writes the start folder back into the settings, so a remembered folder that no longer exists is
// replaced by the one DialogStartFolder falls back to, with the program folder offered.
QString Documents::recentFolder() {
    const QString folder = DialogStartFolder(
        QString::fromStdString(context_.settings.MostRecentPath), context_.folders.programPath);
    context_.settings.MostRecentPath = folder.toStdString();
    return folder;
}

void Documents::rememberFolderOf(const QString& path) {
    context_.settings.MostRecentPath = FolderOf(path).toStdString();
}

std::optional<QString> Documents::ChooseOpenFile() {
    FileDialog& dialog = *context_.fileDialog;
    dialog.InitDir = recentFolder();
    dialog.Flags = FileDialog::HideReadOnly | FileDialog::FileMustExist | FileDialog::PathMustExist;
    dialog.FileName.clear();
    if (!dialog.ShowOpen())
        return std::nullopt;
    rememberFolderOf(dialog.FileName);
    return dialog.FileName;
}

bool Documents::ChooseSaveFile() {
    FileDialog& dialog = *context_.fileDialog;
    dialog.InitDir = recentFolder();
    dialog.Flags =
        FileDialog::HideReadOnly | FileDialog::OverwritePrompt | FileDialog::PathMustExist;
    // An Untitled document offers Untitled.gcc; a named one offers its current path.
    dialog.FileName = isUntitled() ? Untitled + QStringLiteral(".gcc") : context_.document.fileName;
    if (!dialog.ShowSave())
        return false;
    setDocumentFileName(dialog.FileName);
    rememberFolderOf(dialog.FileName);
    return true;
}

// No discards the changes and goes on, and any answer other than Yes or No stops. On Yes an
// Untitled document first needs a name, and cancelling that dialog stops as well.
bool Documents::AskSaveChanges() {
    if (!context_.document.changed)
        return true;
    const MessageAnswer answer =
        showMessage(documentTitle() + QStringLiteral(" has changed.  Save it now?"),
                    MessageIcon::Warning + MessageButtons::YesNoCancel, ProgramTitle);
    if (answer == MessageAnswer::No)
        return true;
    if (answer != MessageAnswer::Yes)
        return false;
    if (isUntitled() && !ChooseSaveFile())
        return false;
    return WriteDocument();
}

void Documents::New() {
    if (AskSaveChanges())
        NewDocument(Untitled);
}

void Documents::Open() {
    if (!AskSaveChanges())
        return;
    const std::optional<QString> path = ChooseOpenFile();
    if (!path || !ValidateChartFile(*path))
        return;
    setDocumentFileName(*path);
    ReadDocument();
}

void Documents::Save() {
    if (isUntitled()) {
        SaveAs();
        return;
    }
    // The sound plays before the write, even when the write then fails.
    context_.playWaveFile(QStringLiteral("Utopia Close.WAV"));
    WriteDocument();
}

void Documents::SaveAs() {
    if (ChooseSaveFile())
        WriteDocument();
}

std::optional<QString> Documents::chooseSongFile(bool save) {
    FileDialog& dialog = *context_.fileDialog;
    const BorrowedFileDialog borrowed(dialog);
    dialog.Filter = QStringLiteral("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)");
    dialog.DefaultExt = QStringLiteral("cho");
    dialog.InitDir = recentFolder();
    if (save) {
        dialog.Flags =
            FileDialog::HideReadOnly | FileDialog::OverwritePrompt | FileDialog::PathMustExist;
        // The suggested name is the title with its last extension replaced, so a title of SONG.GCC
        // becomes SONG.cho.
        dialog.FileName = QFileInfo(documentTitle()).completeBaseName() + QStringLiteral(".cho");
    } else {
        dialog.Flags =
            FileDialog::HideReadOnly | FileDialog::FileMustExist | FileDialog::PathMustExist;
        dialog.FileName.clear();
    }
    if (!(save ? dialog.ShowSave() : dialog.ShowOpen()))
        return std::nullopt;
    rememberFolderOf(dialog.FileName);
    return dialog.FileName;
}

void Documents::NewFromChordProSong() {
    if (!AskSaveChanges())
        return;
    const std::optional<QString> path = chooseSongFile(false);
    if (!path)
        return;
    ShowHourglass();
    SongReading reading = readSongForChart(*path);
    RestoreDefaultPointer();
    if (reading.refusal) {
        // Warnings are appended to the refusal's own lines, so a refused song still lists what was
        // wrong in it.
        if (!reading.warnings.isEmpty())
            reading.refusal->lines += TwoBreaks + listed(reading.warnings);
        showChartMessage(*reading.refusal);
        return;
    }
    NewDocument(Untitled);
    chordList_.LoadEntries(reading.entries);
    // This is set after NewDocument cleared it, because the chart exists only in memory and
    // leaving it must ask to save.
    context_.document.changed = true;
    if (!reading.warnings.isEmpty()) {
        showMessage(FileTitle(*path) + QStringLiteral(": what could not be kept in the chart") +
                        TwoBreaks + listed(reading.warnings),
                    MessageIcon::Information, ProgramTitle);
    }
}

// The chart's entries are exported as they stand, without the save-changes question.
void Documents::ExportChordProSong() {
    const std::vector<std::string>& entries = chordList_.chart().Entries();
    if (entries.empty()) {
        showMessage(QStringLiteral("This document contains no chords - nothing to export."),
                    MessageIcon::Warning, ProgramTitle);
        return;
    }
    const std::optional<QString> path = chooseSongFile(true);
    if (!path)
        return;
    if (const std::optional<ChartMessage> refusal =
            writeChartAsSong(*path, documentTitle(), entries))
        showChartMessage(*refusal);
}

void Documents::OpenCommandLineFile() {
    const QString path = commandLinePath(context_.document.commandLineFile);
    if (path.isEmpty())
        return;
    if (const std::optional<ChartMessage> refusal = checkCommandLineChart(path)) {
        showChartMessage(*refusal);
        return;
    }
    NewDocument(path);
    // The capitals are set after NewDocument, which clears them, and before ReadDocument, which
    // shows the caption.
    titleInCapitals_ = true;
    ReadDocument();
    const QString folder = FolderOf(path);
    // A path without a folder makes the current directory, ending in "/", the next start folder;
    // this is stored even when the read failed.
    context_.settings.MostRecentPath =
        (folder.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : folder).toStdString();
}

} // namespace fbs
