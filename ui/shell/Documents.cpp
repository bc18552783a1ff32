#include "ui/shell/Documents.h"

#include "core/settings/FileIo.h"
#include "platform/Program.h"
#include "platform/ProgramFolder.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/windows/ChordList.h"

#include <QDir>
#include <QFile>
#include <QWidget>

namespace fbs {

namespace {

const QString Untitled = QStringLiteral("Untitled");
const QString TwoBreaks = QStringLiteral("\n\n");

// A chord record no version of the program could have written.
RuntimeError invalidFileFormat() {
    return {321, "Invalid file format"};
}

std::filesystem::path nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void showCritical(const QString& text) {
    ShowMessage(text, msg::Critical, ProgramTitle);
}

// What reading a file gave instead of its bytes, if anything.
std::optional<RuntimeError> readFailure(const FileContents& file) {
    if (file.missing)
        return errors::fileNotFound();
    return file.error;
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

void Documents::resetForNewDocument() {
    mainWindow_.setWindowState(mainWindow_.windowState() | Qt::WindowMaximized);
    ChordState& chord = context_.chord;
    chord.CurrentAlternative = 0;
    chord.Alternatives.clear();
    chord.AccidentalFlag = 0;
    chord.CurrentFormula = 0;
    chord.CurrentInversion = 0;
    chord.CurrentRoot = 0;
    clearViewer();
    chordList_.ResetList();
    reloadChordMenu();
    centreViewer();
    focusViewer();
}

void Documents::NewDocument(const QString& name) {
    resetForNewDocument();
    setDocumentFileName(name);
    UpdateMainCaption();
    context_.document.changed = false;
}

void Documents::ReadDocument() {
    resetForNewDocument();
    const FileContents file =
        ReadWholeFile(nativePath(context_.document.fileName), kMaxChartFileBytes);
    if (const auto failure = readFailure(file)) {
        readFailed(*failure);
        return;
    }
    const ChartRead read = ReadChartDocument(file.bytes);
    if (!read.ok) {
        readFailed(read.pastEnd ? errors::inputPastEnd() : invalidFileFormat());
        return;
    }
    if (read.entries.empty()) {
        ShowMessage(QStringLiteral("This file contains no chords."), msg::Information,
                    ProgramTitle);
    } else {
        ShowHourglass();
        chordList_.LoadEntries(read.entries);
        RestoreDefaultPointer();
    }
    UpdateMainCaption();
    context_.document.changed = false;
}

void Documents::readFailed(const RuntimeError& failure) {
    ReportError(QStringLiteral("Error reading:") + TwoBreaks + context_.document.fileName,
                msg::Critical, failure);
    NewDocument(Untitled);
}

bool Documents::WriteDocument() {
    const std::optional<std::string> bytes = WriteChartDocument(chordList_.chart().Entries());
    const std::optional<RuntimeError> failure =
        bytes ? ReplaceFile(nativePath(context_.document.fileName), *bytes) : invalidFileFormat();
    UpdateMainCaption();
    if (failure) {
        ReportError(QStringLiteral("Error writing:") + TwoBreaks + context_.document.fileName,
                    msg::Critical, *failure);
        return false;
    }
    context_.document.changed = false;
    return true;
}

bool Documents::ValidateChartFile(const QString& path) {
    const FileContents file = ReadWholeFile(nativePath(path), kMaxChartFileBytes);
    std::optional<RuntimeError> failure = readFailure(file);
    if (!failure && file.bytes.empty())
        failure = errors::inputPastEnd();
    if (failure) {
        ReportError(QStringLiteral("Error validating:") + TwoBreaks + path, msg::Critical,
                    *failure);
        return false;
    }
    const HeaderCheck check = CheckChartHeader(FirstLine(file.bytes));
    const QString version = QString::fromStdString(check.version);
    const QString opening = FileTitle(path) + TwoBreaks;
    switch (check.verdict) {
    case HeaderVerdict::Valid:
        return true;
    case HeaderVerdict::Sibling:
        showCritical(opening + QStringLiteral("requires Stringwise, version ") + version +
                     QStringLiteral(" or higher!"));
        return false;
    case HeaderVerdict::TooNew:
        showCritical(opening + QStringLiteral("requires Stringwise ") +
                     QStringLiteral("or Fretboardsmith ") + QStringLiteral("version ") + version +
                     QStringLiteral(" or higher!"));
        return false;
    case HeaderVerdict::NotChart:
        break;
    }
    showCritical(opening + QStringLiteral(" is not a valid Guitar-Chord-Chart (.gcc) file!"));
    return false;
}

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
    dialog.FileName = isUntitled() ? Untitled + QStringLiteral(".gcc") : context_.document.fileName;
    if (!dialog.ShowSave())
        return false;
    setDocumentFileName(dialog.FileName);
    rememberFolderOf(dialog.FileName);
    return true;
}

bool Documents::AskSaveChanges() {
    if (!context_.document.changed)
        return true;
    const int answer = ShowMessage(documentTitle() + QStringLiteral(" has changed.  Save it now?"),
                                   msg::Exclamation + msg::YesNoCancel, ProgramTitle);
    if (answer == msg::No)
        return true;
    if (answer != msg::Yes)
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
    context_.playWaveFile(QStringLiteral("Utopia Close.WAV"));
    WriteDocument();
}

void Documents::SaveAs() {
    if (ChooseSaveFile())
        WriteDocument();
}

void Documents::OpenCommandLineFile() {
    QString text = context_.document.commandLineFile;
    if (text.startsWith(QLatin1Char('"'))) {
        text.remove(0, 1);
        if (text.endsWith(QLatin1Char('"')))
            text.chop(1);
    }
    if (text.isEmpty())
        return;
    if (!text.toUpper().endsWith(QStringLiteral("GCC"))) {
        showCritical(QStringLiteral("Can't open ") + FileTitle(text).toUpper() +
                     QStringLiteral(".") + TwoBreaks + QStringLiteral("GCC") +
                     QStringLiteral(" extension required."));
        return;
    }
    if (!ValidateChartFile(text))
        return;
    NewDocument(text);
    titleInCapitals_ = true;
    ReadDocument();
    const QString folder = FolderOf(text);
    context_.settings.MostRecentPath =
        (folder.isEmpty() ? QDir::currentPath() + QLatin1Char('/') : folder).toStdString();
}

} // namespace fbs
