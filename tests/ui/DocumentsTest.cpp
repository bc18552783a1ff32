/*
 * Tests the document commands of the chord-chart program: new, open, save, save as, opening the
 * file named on the command line, and the save-changes question. The DocumentsTest fixture wires a
 * ProgramContext to a temporary folder, a scripted file dialog, a scripted message responder and a
 * sound recorder. Documents then works on a ChordList and a bare QWidget that stands in for the
 * main window's caption. Cases write chart files byte by byte to check validation and reading
 * errors and their numbered messages. FailedSave provokes write failures and checks that nothing
 * on disk or in the document changes. ProgramWithDocument starts the whole program to test the
 * File menu, closing over changes, and the viewer and print window.
 */
#include "ui/shell/Documents.h"

#include "core/chart/ChartFile.h"
#include "tests/support/ChordEntries.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WithoutRoot.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ProgramMain.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/PrintWindow.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fbs {
namespace {

using test::FileSizeLimit;
using test::FolderContents;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Root, spelling and formula values passed to test::ShownChord and test::EntryOf; only their use
// as arguments is relied on here.
constexpr int ASharpBb = 2, C = 4, G = 11;
constexpr int Flat = 0, Sharp = 1;
constexpr int Major = 1, Minor7 = 4, Seventh = 5;

using test::qPath;

// The header line of a chart file with this signature and version.
std::string headerWith(std::string_view signature, std::string_view version) {
    // The signature starts after two spaces and the version starts at column 22. The line is then
    // space-padded to one record, so a case can vary signature and version alone.
    std::string line = "  " + std::string(signature);
    line.resize(22, ' ');
    line += version;
    line.resize(kChartRecordSize, ' ');
    return line;
}

// Members are built in declaration order, so folder, context and mainWindow exist before list and
// documents, which are built from them. The constructor body then runs with everything in place.
class DocumentsTest : public ::testing::Test {
protected:
    DocumentsTest() {
        // The program folder and the most recent path both start as the temporary folder, with a
        // trailing slash.
        context.folders.programPath = qPath(folder.path()) + QLatin1Char('/');
        context.settings.MostRecentPath = context.folders.programPath.toStdString();
        // context.fileDialog takes ownership of the scripted dialog, and dialog keeps a raw
        // pointer to it; the pointer stays valid as long as context.
        auto scripted = std::make_unique<test::ScriptedFileDialog>();
        dialog = scripted.get();
        context.fileDialog = std::move(scripted);
        SetUpChartFileDialog(*context.fileDialog);
        context.playWaveFile = [this](const QString& name) { sounds.append(name); };
        // Every test starts from a fresh untitled document, so the caption and save defaults use
        // "Untitled".
        documents.NewDocument(QStringLiteral("Untitled"));
    }

    void add(int root, int flag, int formula, int alternative) {
        // Shows the chord and adds it to the list, which marks the document changed.
        context.chord = test::ShownChord(root, flag, formula, alternative);
        list.AddChordToList();
    }

    // A named document with these chords, saved and unchanged.
    void saveDocument(const std::filesystem::path& file, const std::vector<std::string>& chords) {
        // The file is written directly rather than through Documents, then the name and list are
        // set to match, so the document starts named and unchanged without a dialog or sound.
        WriteWholeFile(file, *WriteChartDocument(chords));
        context.document.fileName = qPath(file);
        list.LoadEntries(chords);
    }

    QString caption() const { return mainWindow.windowTitle(); }

    // The one message shown is this critical one, captioned with the program title; an empty
    // text means no message at all.
    void expectCriticalMessage(const QString& text) {
        // Checks that the responder shows exactly one message when text is not empty.
        if (text.isEmpty()) {
            EXPECT_TRUE(responder.shown.isEmpty());
            return;
        }
        ASSERT_EQ(responder.shown.size(), 1);
        EXPECT_EQ(responder.shown[0].text, text);
        EXPECT_EQ(responder.shown[0].style, MessageIcon::Critical);
        EXPECT_EQ(responder.shown[0].caption, QStringLiteral("Fretboardsmith"));
    }

    test::TemporaryFolder folder;
    ProgramContext context;
    test::ScriptedResponder responder;
    test::ScriptedFileDialog* dialog = nullptr;
    QStringList sounds;
    QWidget mainWindow;
    ChordList list{context};
    Documents documents{context, mainWindow, list};
};

TEST_F(DocumentsTest, ANewDocumentSavedAtOnceIsTheFiftyByteFileAndOpensEmpty) {
    EXPECT_EQ(caption(), QStringLiteral("Untitled - Fretboardsmith"));
    // The scripted dialog answers the next file dialog with this path.
    const auto file = folder / "new.gcc";
    dialog->will(qPath(file));

    documents.Save();

    ASSERT_EQ(dialog->shown.size(), 1);
    const auto& save = dialog->shown[0];
    EXPECT_TRUE(save.save);
    // The save dialog proposes the document name plus .gcc and starts in the program folder, since
    // MostRecentPath still points there.
    EXPECT_EQ(save.flags, 0x806);
    EXPECT_EQ(save.fileName, QStringLiteral("Untitled.gcc"));
    EXPECT_EQ(save.initDir, context.folders.programPath);
    EXPECT_EQ(save.filter, QStringLiteral("Guitar-Chord-Chart files (*.gcc)"));
    EXPECT_EQ(save.defaultExt, QStringLiteral("gcc"));
    // A document with no chords is just its header record: 28 characters of signature, version and
    // spaces, then 22 NUL bytes, 50 in all.
    std::string expected = "  Fretboardsmith      3.2   ";
    expected.append(22, '\0');
    EXPECT_EQ(ReadWholeFile(file), expected);
    EXPECT_EQ(caption(), QStringLiteral("new.gcc - Fretboardsmith"));
    EXPECT_TRUE(sounds.isEmpty()) << "only a named document's save sounds";

    // Opening the header-only file succeeds but informs the user that it is empty. The name and
    // caption take the file, and the chord list stays empty and disabled.
    documents.NewDocument(QStringLiteral("Untitled"));
    dialog->will(qPath(file));
    documents.Open();

    ASSERT_EQ(dialog->shown.size(), 2);
    EXPECT_FALSE(dialog->shown[1].save);
    EXPECT_EQ(dialog->shown[1].flags, 0x1804);
    EXPECT_EQ(dialog->shown[1].fileName, QString());
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, QStringLiteral("This file contains no chords."));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Information);
    EXPECT_EQ(context.document.fileName, qPath(file));
    EXPECT_EQ(caption(), QStringLiteral("new.gcc - Fretboardsmith"));
    EXPECT_EQ(list.chordNames->count(), 0);
    EXPECT_FALSE(list.chordNames->isEnabled());
}

TEST_F(DocumentsTest, SaveThenOpenReproducesEveryEntryAndSavingReplacesTheWholeFile) {
    const auto file = folder / "songs" / "blues.gcc";
    std::filesystem::create_directory(folder / "songs");
    // Every field varies: root and spelling, formula, alternative, inversion, base fret.
    ChordState barre = test::ShownChord(G, Sharp, Seventh, 3);
    barre.Alternatives[2] = test::Typed(test::kBarreAt5);
    barre.CurrentInversion = 2;
    // Seven entries plus three built here make ten chords; with the header that is 11 records on
    // disk.
    std::vector<std::string> chords = test::DistinctEntries(7);
    chords.push_back(BuildChordEntry(barre));
    chords.push_back(test::EntryOf(ASharpBb, Flat, Minor7, 12));
    chords.push_back(test::EntryOf(C, Flat, Major, 1));
    list.LoadEntries(chords);
    // The list's chart entries after loading, not the input vector, are what a round trip must
    // reproduce.
    const std::vector<std::string> saved = list.chart().Entries();
    dialog->will(qPath(file));
    documents.SaveAs();
    EXPECT_EQ(ReadWholeFile(file).size(), 11u * kChartRecordSize);
    // Save As moves MostRecentPath to the chosen file's folder, with a trailing slash, and clears
    // the changed flag.
    EXPECT_EQ(context.settings.MostRecentPath, qPath(folder / "songs").toStdString() + "/");
    EXPECT_FALSE(context.document.changed);

    // The document was just saved, so New clears it without asking.
    documents.New();
    EXPECT_TRUE(responder.shown.isEmpty()) << "nothing to save";
    dialog->will(qPath(file));
    documents.Open();
    // Open starts in the folder Save As recorded.
    EXPECT_EQ(dialog->shown.back().initDir, qPath(folder / "songs") + "/");
    EXPECT_EQ(list.chart().Entries(), saved);
    EXPECT_EQ(list.chordNames->count(), 10);
    EXPECT_FALSE(context.document.changed);

    // Three chords saved over the ten: nothing of the old document is left behind.
    while (list.chart().Count() > 3) {
        list.chordNames->setCurrentRow(0);
        list.Remove();
    }
    sounds.clear();
    // Save on a named document writes without a dialog and plays the save sound. The 200 bytes are
    // four 50-byte records, header plus three chords, and the one file left in the folder shows
    // nothing else was left behind.
    documents.Save();
    EXPECT_EQ(sounds, QStringList{QStringLiteral("Utopia Close.WAV")});
    EXPECT_EQ(ReadWholeFile(file).size(), 200u);
    EXPECT_EQ(FolderContents(folder / "songs").size(), 1u);
    EXPECT_FALSE(context.document.changed);
}

TEST_F(DocumentsTest, ValidationRefusesOtherFilesWithTheirMessages) {
    const auto file = folder / "chart.gcc";
    const QString path = qPath(file);
    // Read errors carry the full path and a numbered error. Signature and version refusals name
    // only the file.
    const QString errorValidating =
        QStringLiteral("Error validating:\n\n") + path + QStringLiteral("\n\nError : ");
    struct Case {
        std::string bytes;
        QString message; // empty: accepted
    };
    // Signatures match regardless of case, and versions up to 3.2 are accepted. Any StringWise
    // file is refused with its own version in the text, and a newer program version asks for that
    // version. An unknown signature is not a chart; an empty file runs past its end, and a file
    // longer than kMaxChartFileBytes gives error 75.
    const Case cases[] = {
        {headerWith("Fretboardsmith", "3.2"), {}},
        {headerWith("FRETBOARDSMITH", "3.0"), {}},
        {headerWith("fretboardsmith", "2.1"), {}},
        {headerWith("StringWise", "4.0"),
         QStringLiteral("chart.gcc\n\nrequires Stringwise, version 4.0 or higher!")},
        {headerWith("stringwise", "3.2"),
         QStringLiteral("chart.gcc\n\nrequires Stringwise, version 3.2 or higher!")},
        {headerWith("FretBoardSmith", "3.3"),
         QStringLiteral("chart.gcc\n\nrequires Stringwise or Fretboardsmith version 3.3 or "
                        "higher!")},
        {headerWith("Songbook", "3.2"),
         QStringLiteral("chart.gcc\n\n is not a valid Guitar-Chord-Chart (.gcc) file!")},
        {"", errorValidating + QStringLiteral("62 - Input past end of file")},
        {headerWith("Fretboardsmith", "3.2") + std::string(kMaxChartFileBytes, ' '),
         errorValidating + QStringLiteral("75 - Path/File access error")},
    };
    for (const Case& c : cases) {
        WriteWholeFile(file, c.bytes);
        responder.shown.clear();
        // ValidateChartFile returns true exactly when no message was expected, and the message
        // follows the same rule.
        EXPECT_EQ(documents.ValidateChartFile(path), c.message.isEmpty())
            << c.message.toStdString();
        expectCriticalMessage(c.message);
    }

    responder.shown.clear();
    // A path that does not exist is refused with error 53.
    EXPECT_FALSE(documents.ValidateChartFile(qPath(folder / "missing.gcc")));
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_TRUE(responder.shown[0].text.endsWith(QStringLiteral("53 - File not found")));
}

TEST_F(DocumentsTest, AFileThatCannotBeReadLeavesANewUntitledDocument) {
    const auto file = folder / "damaged.gcc";
    // A valid file with a header and two chords: record 0 is the header, records 1 and 2 the
    // chords.
    const std::string good = *WriteChartDocument(test::DistinctEntries(2));
    struct Case {
        std::string bytes;
        QString error;
        QString detail; // what the reader could say of the damage
    };
    std::string badRoot = good;
    // The second byte of the first chord record becomes 'D'.
    badRoot[kChartRecordSize + 1] = 'D';
    std::string badShape = good;
    // Four bytes at offset 34 of the second chord become 0xFF.
    badShape.replace(2 * kChartRecordSize + 34, 4, 4, '\xFF');
    // The capo of a chord on other strings, past the twelfth fret.
    std::string badCapo = good;
    // Replaces 16 bytes at offset 4 of the last record. The reader counts records from 1 with the
    // header first, so offset 2 * kChartRecordSize is "Record 3" in the message.
    badCapo.replace(2 * kChartRecordSize + 4, 16, " E2A2D3G3B3E4:13");
    const Case cases[] = {
        {badRoot, QStringLiteral("321 - Invalid file format"), {}},
        {badShape, QStringLiteral("321 - Invalid file format"), {}},
        {badCapo, QStringLiteral("321 - Invalid file format"),
         QStringLiteral("\n\nRecord 3: the tuning and capo \"E2A2D3G3B3E4:13\" are damaged.")},
        {good.substr(0, 2 * kChartRecordSize + 30),
         QStringLiteral("62 - Input past end of file"),
         {}},
    };
    for (const Case& c : cases) {
        WriteWholeFile(file, c.bytes);
        // A chord is added each round so the document is changed. Open first asks the save
        // question, answered No, so the reading error is the second message.
        add(C, Flat, Major, 1);
        responder.shown.clear();
        dialog->will(qPath(file));
        responder.will(MessageAnswer::No);

        documents.Open();

        ASSERT_EQ(responder.shown.size(), 2);
        EXPECT_EQ(responder.shown[1].text, QStringLiteral("Error reading:\n\n") + qPath(file) +
                                               c.detail + QStringLiteral("\n\nError : ") + c.error);
        EXPECT_EQ(responder.shown[1].style, MessageIcon::Critical);
        // After a failed read the document is a new, empty, unchanged Untitled one, not the old
        // chords or part of the file.
        EXPECT_EQ(context.document.fileName, QStringLiteral("Untitled"));
        EXPECT_EQ(caption(), QStringLiteral("Untitled - Fretboardsmith"));
        EXPECT_EQ(list.chart().Count(), 0);
        EXPECT_FALSE(context.document.changed);
    }
}

TEST_F(DocumentsTest, TheCommandLineFileOpensUnderItsNameInCapitals) {
    const auto file = folder / "blues.gcc";
    const std::vector<std::string> chords = test::DistinctEntries(3);
    WriteWholeFile(file, *WriteChartDocument(chords));
    // The path is accepted both bare and in double quotes. The caption shows the file name in
    // capitals, and MostRecentPath moves to the file's folder.
    for (const QString& text : {qPath(file), QLatin1Char('"') + qPath(file) + QLatin1Char('"')}) {
        documents.NewDocument(QStringLiteral("Untitled"));
        context.document.commandLineFile = text;
        documents.OpenCommandLineFile();
        EXPECT_EQ(caption(), QStringLiteral("BLUES.GCC - Fretboardsmith"));
        EXPECT_EQ(list.chart().Count(), 3);
        EXPECT_EQ(context.settings.MostRecentPath, folder.path().string() + "/");
    }
    EXPECT_TRUE(responder.shown.isEmpty());

    // The file keeps its own name on disk: saving writes it, not a file in capitals.
    list.chordNames->setCurrentRow(0);
    list.Remove();
    // Removing a chord changes the document, so New asks with the capitalised name; Yes saves.
    // Three records are the header and the two chords left, and one file in the folder shows the
    // save went to the name on disk.
    responder.will(MessageAnswer::Yes);
    documents.New();
    EXPECT_EQ(responder.shown[0].text, QStringLiteral("BLUES.GCC has changed.  Save it now?"));
    EXPECT_EQ(ReadWholeFile(file).size(), 3u * kChartRecordSize);
    EXPECT_EQ(FolderContents(folder.path()).size(), 1u);
}

TEST_F(DocumentsTest, ACommandLineFileWithoutTheExtensionIsRefused) {
    WriteWholeFile(folder / "blues.txt", *WriteChartDocument({}));
    struct Case {
        QString commandLine;
        QString message;
    };
    // A file without the .gcc extension is refused with its name in capitals. An empty quoted path
    // or an empty command line opens nothing and shows no message.
    const Case cases[] = {
        {QLatin1Char('"') + qPath(folder / "blues.txt") + QLatin1Char('"'),
         QStringLiteral("Can't open BLUES.TXT.\n\nGCC extension required.")},
        {QStringLiteral("\"\""), {}},
        {QString(), {}},
    };
    for (const Case& c : cases) {
        responder.shown.clear();
        context.document.commandLineFile = c.commandLine;
        documents.OpenCommandLineFile();
        EXPECT_EQ(context.document.fileName, QStringLiteral("Untitled"));
        expectCriticalMessage(c.message);
    }
}

// The save-changes question as New, Open and shutdown ask it.
enum class Command { New, Open, Shutdown };

// goesOn is whether the command carried on after the question; saved is whether the chart file
// exists afterwards.
struct QuestionCase {
    Command command;
    MessageAnswer answer;
    bool fileChosen; // the save dialog's answer for an untitled document
    bool goesOn;
    bool saved;
};

class SaveChangesQuestion : public DocumentsTest,
                            public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveChangesQuestion, AnswersDecideWhetherToSaveAndWhetherToGoOn) {
    const QuestionCase& c = GetParam();
    const auto file = folder / "chart.gcc";
    add(C, Flat, Major, 1);
    responder.will(c.answer);
    // The save dialog is scripted only when it should choose a file; nullopt makes it cancel.
    dialog->will(c.fileChosen ? std::optional(qPath(file)) : std::nullopt);

    bool goesOn = false;
    switch (c.command) {
    case Command::New:
        documents.New();
        // New went on if it cleared the added chord.
        goesOn = list.chart().Count() == 0;
        break;
    case Command::Open:
        documents.Open();
        // Open went on if the last dialog shown is an open dialog, not only the save dialog.
        goesOn = !dialog->shown.isEmpty() && !dialog->shown.back().save;
        break;
    case Command::Shutdown:
        goesOn = documents.AskSaveChanges();
        break;
    }

    ASSERT_GE(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, QStringLiteral("Untitled has changed.  Save it now?"));
    // The style is the warning icon and the Yes/No/Cancel buttons combined by addition.
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning + MessageButtons::YesNoCancel);
    EXPECT_EQ(goesOn, c.goesOn);
    EXPECT_EQ(std::filesystem::exists(file), c.saved);
    // Whenever the command stops, the changes must still count as unsaved.
    if (!c.goesOn) {
        EXPECT_TRUE(context.document.changed);
    }
}

const QuestionCase questionCases[] = {
    {Command::New, MessageAnswer::Yes, true, true, true},
    {Command::New, MessageAnswer::Yes, false, false, false},
    {Command::New, MessageAnswer::No, false, true, false},
    {Command::New, MessageAnswer::Cancel, false, false, false},
    {Command::Open, MessageAnswer::Yes, true, true, true},
    {Command::Open, MessageAnswer::No, false, true, false},
    {Command::Open, MessageAnswer::Cancel, false, false, false},
    {Command::Shutdown, MessageAnswer::Yes, true, true, true},
    {Command::Shutdown, MessageAnswer::Yes, false, false, false},
    {Command::Shutdown, MessageAnswer::No, false, true, false},
    {Command::Shutdown, MessageAnswer::Cancel, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Answers, SaveChangesQuestion, ::testing::ValuesIn(questionCases));

TEST_F(DocumentsTest, CancellingTheSaveDialogChangesNothing) {
    add(C, Flat, Major, 1);
    // On an untitled document both Save and SaveAs show the save dialog. Left unscripted, it
    // cancels, so the name, changed flag and MostRecentPath stay as they were.
    documents.Save();
    documents.SaveAs();
    EXPECT_EQ(dialog->shown.size(), 2);
    EXPECT_TRUE(context.document.changed);
    EXPECT_EQ(context.document.fileName, QStringLiteral("Untitled"));
    EXPECT_EQ(context.settings.MostRecentPath, context.folders.programPath.toStdString());
}

TEST_F(DocumentsTest, AVanishedRecentFolderGivesWayToTheProgramFolder) {
    context.settings.MostRecentPath = (folder / "gone").string() + "/";
    // A MostRecentPath that no longer exists is replaced by the program folder, both as the
    // dialog's start and in the settings.
    documents.Open();
    ASSERT_EQ(dialog->shown.size(), 1);
    EXPECT_EQ(dialog->shown[0].initDir, context.folders.programPath);
    EXPECT_EQ(context.settings.MostRecentPath, context.folders.programPath.toStdString());
}

// An installed program cannot write in its own folder: until the user has gone elsewhere, its
// open and save dialogs start in the user's documents folder, or at home when there is none.
TEST_F(DocumentsTest, AnInstalledProgramsDialogsStartInTheDocumentsFolderOrAtHome) {
    const auto program = folder / "usr" / "bin";
    const auto home = folder / "home";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(home);
    context.folders.programPath = qPath(program) + QLatin1Char('/');
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // RunWithoutRoot is used because the read-only program folder must really refuse writes. chmod
    // 0500 makes the program folder unwritable, and HOME and XDG_CONFIG_HOME point into the
    // temporary folder.
    test::RunWithoutRoot(folder.path(), [&] {
        ASSERT_EQ(::chmod(program.c_str(), 0500), 0);
        qputenv("HOME", home.c_str());
        qputenv("XDG_CONFIG_HOME", (folder / "config").c_str()); // names no documents folder
        const struct {
            bool documentsFolder;
            std::filesystem::path start;
        } cases[] = {{true, home / "Documents"}, {false, home}};
        // Starting from the program folder, both dialogs open in home/Documents when it exists, or
        // in home when it does not.
        for (const auto& c : cases) {
            if (c.documentsFolder)
                std::filesystem::create_directory(home / "Documents");
            else
                std::filesystem::remove(home / "Documents");
            context.settings.MostRecentPath =
                context.folders.programPath.toStdString(); // as on a first run
            dialog->shown.clear();
            documents.Open();
            documents.SaveAs();
            ASSERT_EQ(dialog->shown.size(), 2);
            for (const test::ScriptedFileDialog::Shown& shown : dialog->shown)
                EXPECT_EQ(shown.initDir.toStdString(), c.start.string() + "/")
                    << (shown.save ? "save" : "open");
        }
        ::chmod(program.c_str(), 0700);
    });
    // A variable that was unset before is unset again; otherwise its old value is put back.
    for (const auto& [name, old] : {std::pair{"HOME", oldHome}, {"XDG_CONFIG_HOME", oldConfig}})
        old.isNull() ? qunsetenv(name) : qputenv(name, old);
}

class FailedSave : public DocumentsTest {
protected:
    // Saving fails; the old file and its folder are as they were, the user is told, and the
    // document still counts as changed, so that closing asks again.
    void expectSaveFails(const std::filesystem::path& file, const QString& error) {
        // Comparing the folder's contents before and after shows the failed save left no new or
        // partial file and kept the old one.
        const auto before = FolderContents(file.parent_path());
        responder.shown.clear();
        documents.Save();
        EXPECT_EQ(FolderContents(file.parent_path()), before);
        expectCriticalMessage(QStringLiteral("Error writing:\n\n") + qPath(file) +
                              QStringLiteral("\n\nError : ") + error);
        EXPECT_TRUE(context.document.changed);

        responder.shown.clear();
        // Answering Yes to the save question retries the save; since it fails again,
        // AskSaveChanges returns false.
        responder.will(MessageAnswer::Yes);
        EXPECT_FALSE(documents.AskSaveChanges()) << "a failed save must not let the changes go";
    }

    void changeDocument() { add(C, Flat, Major, 1); }
};

TEST_F(FailedSave, OnAFullDisk) {
    const auto file = folder / "chart.gcc";
    saveDocument(file, test::DistinctEntries(3));
    changeDocument();
    // Three saved chords plus the one added make a five-record file, more than the two records the
    // limit allows, so the write fails with 61.
    const FileSizeLimit limit(2 * kChartRecordSize);
    expectSaveFails(file, QStringLiteral("61 - Disk full"));
}

TEST_F(FailedSave, InAReadOnlyFolder) {
    const auto file = folder / "chart.gcc";
    saveDocument(file, test::DistinctEntries(3));
    changeDocument();
    test::RunWithoutRoot(folder.path(), [&] {
        // Only the folder is made read-only; the chart file keeps its own permissions, and the
        // save must still fail with 70.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        expectSaveFails(file, QStringLiteral("70 - Permission denied"));
        ::chmod(folder.path().c_str(), 0700);
    });
}

TEST_F(FailedSave, OntoAFolderOrIntoAVanishedOne) {
    // A folder bearing the chart's name cannot be written as a file, giving 75. A name inside a
    // missing folder gives 76, with the document still changed.
    std::filesystem::create_directory(folder / "chart.gcc");
    context.document.fileName = qPath(folder / "chart.gcc");
    changeDocument();
    expectSaveFails(folder / "chart.gcc", QStringLiteral("75 - Path/File access error"));

    context.document.fileName = qPath(folder / "gone" / "chart.gcc");
    responder.shown.clear();
    documents.Save();
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_TRUE(responder.shown[0].text.endsWith(QStringLiteral("76 - Path not found")));
    EXPECT_TRUE(context.document.changed);
}

// The whole program: the command line's document is open when start-up is over, the File menu
// runs the commands, and closing over unsaved changes asks first.
class ProgramWithDocument : public test::ProgramFixture {
protected:
    ProgramWithDocument() {
        // Skipping the help reminder keeps start-up free of messages, so responder.shown stays
        // empty.
        writeSettings("Skip Opening Help Reminder=1\n");
        auto scripted = std::make_unique<test::ScriptedFileDialog>();
        dialog = scripted.get();
        context.fileDialog = std::move(scripted);
    }

    test::ScriptedFileDialog* dialog = nullptr;
};

TEST_F(ProgramWithDocument, StartsWithTheCommandLineFileAndAsksBeforeClosingOverChanges) {
    const auto file = folder / "blues.gcc";
    // Twelve chords make a 13-record file. The final check proves closing with No left it
    // untouched.
    WriteWholeFile(file, *WriteChartDocument(test::DistinctEntries(12)));
    context.document.commandLineFile = QLatin1Char('"') + qPath(file) + QLatin1Char('"');
    const auto window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(responder.shown.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("BLUES.GCC - Fretboardsmith"));
    ChordList* list = window->chordList();
    EXPECT_EQ(list->chordNames->count(), 12);
    EXPECT_TRUE(list->isVisible());

    list->chordNames->setCurrentRow(0);
    list->Remove();
    // Cancel keeps the window open, and the chord list's subwindow is enabled again afterwards.
    responder.will(MessageAnswer::Cancel);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(list->parentWidget()->isEnabled());
    responder.will(MessageAnswer::No);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(ReadWholeFile(file).size(), 13 * kChartRecordSize) << "closed without saving";
}

// A new document has the main window clear the viewer, drop its chord menu for a fresh one,
// centre it and give it the focus, all before the command is over.
TEST_F(ProgramWithDocument, ANewDocumentResetsTheViewerAtOnce) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    ChordViewer* viewer = window->viewer();
    QWidget* viewerWindow = viewer->parentWidget();
    const QPoint centred = viewerWindow->pos();
    const QPointer<ChordMenu> menu = viewer->chordMenu();
    // The viewer gets a name, is moved off centre and loses activation to the chord list, so each
    // reset below is observable.
    viewer->nameLabel->setText(QStringLiteral(" E major "));
    viewerWindow->move(0, 0);
    window->mdiArea->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(window->chordList()->parentWidget()));

    // Straight after FileNew the label is empty, the old chord menu is deleted, and the viewer is
    // centred again and active.
    window->FileNew();

    EXPECT_EQ(viewer->nameLabel->text().toStdString(), "");
    EXPECT_TRUE(menu.isNull());
    EXPECT_EQ(viewerWindow->pos(), centred);
    EXPECT_EQ(window->mdiArea->activeSubWindow(), viewerWindow);
}

// The print window names the document as the caption does: the file on the command line in
// capitals, a file saved under a name of the user's as it was typed.
TEST_F(ProgramWithDocument, ThePrintWindowNamesTheDocumentAsTheCaptionDoes) {
    const auto file = folder / "blues.gcc";
    WriteWholeFile(file, *WriteChartDocument(test::DistinctEntries(3)));
    context.document.commandLineFile = qPath(file);
    const auto window = start();
    ASSERT_NE(window, nullptr);
    QString printed;
    // runModal is replaced so the print dialog is not shown modally; it records the file name
    // label and reports Accepted.
    context.runModal = [&](QDialog& shown) {
        if (const auto* print = dynamic_cast<PrintWindow*>(&shown))
            printed = print->fileNameLabel->text();
        return int(QDialog::Accepted);
    };
    QAction* print = test::MenuItem(*window, QStringLiteral("&Print..."));
    ASSERT_NE(print, nullptr);
    const struct {
        const char* savedAs; // nullptr: as opened
        std::string name;
    } cases[] = {{nullptr, "BLUES.GCC"}, {"Blues Again.gcc", "Blues Again.gcc"}};
    // The print window first shows the capitalised command-line name; after Save As it shows the
    // new name as typed, matching the caption.
    for (const auto& c : cases) {
        if (c.savedAs != nullptr) {
            dialog->will(qPath(folder / c.savedAs));
            test::MenuItem(*window, QStringLiteral("Save &As..."))->trigger();
        }
        printed.clear();
        print->trigger();
        EXPECT_EQ(window->windowTitle().toStdString(), c.name + " - Fretboardsmith");
        EXPECT_EQ(printed.toStdString(), c.name);
    }
}

TEST_F(ProgramWithDocument, TheFileMenuOffersTheDocumentCommands) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
    QStringList items;
    // Separators read "-". An item without a shortcut gets an empty shortcut string, which leaves
    // a trailing space after its text.
    for (QAction* item : menus[0]->menu()->actions())
        items.append(item->isSeparator()
                         ? QStringLiteral("-")
                         : item->text() + QLatin1Char(' ') + item->shortcut().toString());
    EXPECT_EQ(items, (QStringList{"&New Ctrl+N", "New from C&hordPro Song... ", "&Open... Ctrl+O",
                                  "&Save Ctrl+S", "Save &As... Ctrl+A", "-", "&Export ", "-",
                                  "&Print... Ctrl+P", "-", "E&xit "}));

    // Save As asks for a name; cancelled, it leaves the chord windows usable.
    test::MenuItem(*window, QStringLiteral("Save &As..."))->trigger();
    ASSERT_EQ(dialog->shown.size(), 1);
    EXPECT_TRUE(dialog->shown[0].save);
    EXPECT_TRUE(window->chordList()->parentWidget()->isEnabled());
}

} // namespace
} // namespace fbs
