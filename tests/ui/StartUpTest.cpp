/*
 * Tests how the whole program starts and stops, through ProgramFixture: the checks made before any
 * window appears, what the first activation does only once, the toolbar clock, and how settings
 * are written on close. Failing start-ups expect start() to return null with one critical message
 * and no settings file. Some tests put in their own modal runner or message responder to see what
 * the user sees while each window or message waits, such as the shape of the pointer.
 */
#include "core/chart/ChartFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FirstRunSettings.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/widgets/PictureBox.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace fbs {
namespace {

const QString HelpReminderText = QStringLiteral(
    "Press F1 for Help with major windows.\n\nWhen you're familiar with Fretboardsmith's "
    "interface, you can skip this message by choosing: \n\nTools, Options..., Skip Opening "
    "Help Reminder\n\nThe best way to get started is to read the short Help topic, "
    "\"Overview.\"\n\nWould you like to read it now?");

using StartUp = test::ProgramFixture;

TEST_F(StartUp, MissingLibraryFileStopsWithTheMessageAndWritesNoSettings) {
    // Each pass removes one library file from an otherwise complete library, so each file's
    // absence is tested on its own.
    for (const QString& name : {QStringLiteral("Index.dat"), QStringLiteral("CHORDS.DAT")}) {
        // The previous pass deleted a file, so both files are written again before the next one is
        // removed.
        writeLibrary();
        QFile::remove(context.folders.dataFolder + name);
        // The messages are cleared so that the count of one applies to each pass.
        responder.shown.clear();

        EXPECT_EQ(start(), nullptr);

        ASSERT_EQ(responder.shown.size(), 1);
        // The message names the current directory rather than the program folder, and ends with
        // error 53.
        EXPECT_EQ(responder.shown[0].text,
                  QStringLiteral("Can't find ") + name + QStringLiteral(" in ") +
                      QDir::currentPath() +
                      QStringLiteral("\n\nCan't continue!\n\nError : 53 - File "
                                     "not found"));
        EXPECT_EQ(responder.shown[0].style, MessageIcon::Critical);
        // The missing settings file shows that start-up stopped before anything could write one.
        EXPECT_FALSE(QFile::exists(context.folders.settingsFile));
    }
}

TEST_F(StartUp, SecondCopyRefusesToStartBeforeTouchingAnything) {
    // Holding the instance lock, as a running copy would, makes start-up find it taken. tryLock(0)
    // returns at once instead of waiting.
    QLockFile firstCopy(context.folders.instanceLockFile);
    ASSERT_TRUE(firstCopy.tryLock(0));

    EXPECT_EQ(start(), nullptr);

    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text,
              QStringLiteral("Fretboardsmith (ui_tests) is already running!"));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Critical);
    EXPECT_EQ(responder.shown[0].caption, QStringLiteral("Fretboardsmith"));
    EXPECT_FALSE(QFile::exists(context.folders.settingsFile));
}

TEST_F(StartUp, FirstActivationStartsAnUntitledDocumentAndOffersHelpOnce) {
    // Answering No to the help reminder leaves help unopened.
    responder.will(MessageAnswer::No);
    auto window = start();
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(window->isMaximized());
    // The About window is the only modal, recorded by the fixture's runModal.
    EXPECT_EQ(modals, QStringList{QStringLiteral("About Fretboardsmith")});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Fretboardsmith"));
    EXPECT_EQ(context.document.fileName, QStringLiteral("Untitled"));
    ASSERT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(responder.shown[0].text, HelpReminderText);
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Information + MessageButtons::YesNo);
    EXPECT_EQ(responder.shown[0].caption, QStringLiteral("F1 for Help!"));
    EXPECT_TRUE(window->clockTimer->isActive());
    EXPECT_FALSE(context.help.isShown());

    // Switching away and back repeats none of it.
    window->FirstActivation();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window.get(), &activate);
    // Neither the direct FirstActivation call nor the activation event added a message or a modal.
    EXPECT_EQ(responder.shown.size(), 1);
    EXPECT_EQ(modals.size(), 1);
}

TEST_F(StartUp, AnsweringYesOpensTheOverviewTopic) {
    // A topic100.html under help is all that answering Yes needs to open the Overview topic.
    std::filesystem::create_directory(folder / "help");
    test::WriteWholeFile(folder / "help/topic100.html", "<html><body>Overview.</body></html>");
    responder.will(MessageAnswer::Yes);

    auto window = start();

    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(context.help.isShown());
    // Closing the main window also closes the help it opened.
    window->close();
    EXPECT_FALSE(context.help.isShown());
}

TEST_F(StartUp, WithoutHelpTopicsYesReportsThatHelpCouldNotRun) {
    // With no help folder, answering Yes produces a second, warning message after the reminder.
    responder.will(MessageAnswer::Yes);
    auto window = start();
    ASSERT_EQ(responder.shown.size(), 2);
    EXPECT_EQ(responder.shown[1].text, QStringLiteral("Could not run Help!"));
    EXPECT_EQ(responder.shown[1].style, MessageIcon::Warning);
}

// What the pointer looks like: the busy pointer or the default one.
QString pointerShown() {
    // Only an override cursor in the wait shape counts as busy. No override cursor, or any other
    // shape, counts as the default pointer.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor
               ? QStringLiteral("busy pointer")
               : QStringLiteral("default pointer");
}

// Notes the pointer over every message that waits for an answer, then lets the script answer.
class PointerAtMessages final : public MessageResponder {
public:
    // Constructing installs this object as the responder and keeps the one it replaced, so the
    // script still gives every answer.
    explicit PointerAtMessages(QStringList& waits)
        : waits_(waits)
        , script_(setMessageResponder(this)) {}
    // The earlier responder is put back when this object goes out of scope at the end of the test.
    ~PointerAtMessages() override { setMessageResponder(script_); }

    MessageAnswer answer(const MessageRequest& request) override {
        waits_.append(request.caption + QStringLiteral(": ") + pointerShown());
        return script_->answer(request);
    }

private:
    QStringList& waits_;
    MessageResponder* script_;
};

TEST_F(StartUp, NoWindowOrMessageOfStartUpWaitsUnderTheBusyPointer) {
    // The document on the command line holds no chords, so opening it says so.
    test::WriteWholeFile(folder / "empty.gcc", *WriteChartDocument({}));
    context.document.commandLineFile = test::qPath(folder / "empty.gcc");
    QStringList waits;
    // This replaces the fixture's modal runner so the pointer is noted as each modal window opens.
    context.runModal = [&](QDialog& window) {
        waits.append(window.windowTitle() + QStringLiteral(": ") + pointerShown());
        return int(QDialog::Accepted);
    };
    const PointerAtMessages watch(waits);
    responder.will(MessageAnswer::No);

    const auto window = start();

    ASSERT_NE(window, nullptr);
    // There are three waits in order: About, the help reminder, then the no-chords message under
    // the program's caption, each with the default pointer.
    EXPECT_EQ(waits.join(QStringLiteral("; ")).toStdString(),
              "About Fretboardsmith: default pointer; F1 for Help!: default pointer; "
              "Fretboardsmith: default pointer");
    EXPECT_EQ(responder.shown.last().text, QStringLiteral("This file contains no chords."));
    // The busy pointer must not be left on once start-up is over.
    EXPECT_EQ(pointerShown().toStdString(), "default pointer");
}

TEST_F(StartUp, ClockRunsOnlyWithTheToolbarAndRewritesOncePerMinute) {
    // The toolbar starts hidden, so the clock's first tick must not write the time.
    writeSettings("Show Toolbar=0\nSkip Opening Help Reminder=1\n");
    QTime now(13, 5);
    // The clock reads the time through context.timeOfDay, so the test chooses the minute.
    context.timeOfDay = [&] { return now; };
    auto window = start();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(responder.shown.isEmpty());
    window->ClockTick();
    // With the toolbar hidden, the label keeps its initial text.
    EXPECT_EQ(window->clockLabel->text(), QStringLiteral(" 00:00 AM "));
    EXPECT_FALSE(window->toolbarBox->isVisible());

    // Turning the setting on, without showing the toolbar, is enough for the next tick to write
    // the time.
    context.settings.ShowToolbar = 1;
    window->ClockTick();
    EXPECT_EQ(window->clockLabel->text(), QStringLiteral(" 1:05 PM "));
    const QPoint placed = window->clockBox->pos();
    const int screenWidth = window->screen()->size().width();
    // The box sits its own width plus 135 twips from the screen's right edge. Multiplying pixels
    // by 15 compares in twips, so x equals the screen width minus the box width minus 9 pixels.
    EXPECT_EQ(placed.x() * 15, screenWidth * 15 - (window->clockBox->width() * 15 + 135));

    // An extra trailing space marks the label, so any rewrite within the same minute would remove
    // it.
    window->clockLabel->setText(QStringLiteral(" 1:05 PM  "));
    window->ClockTick();
    EXPECT_EQ(window->clockLabel->text(), QStringLiteral(" 1:05 PM  "))
        << "same minute: no rewrite";
    // A new minute must replace the text.
    now = QTime(13, 6);
    window->ClockTick();
    EXPECT_EQ(window->clockLabel->text(), QStringLiteral(" 1:06 PM "));
}

TEST_F(StartUp, ClosingWritesTheSettingsFileLineForLine) {
    auto window = start();
    ASSERT_NE(window, nullptr);
    // With no settings file to begin with, closing must write exactly the first-run file.
    window->close();

    EXPECT_EQ(test::ReadWholeFile(folder / "FS.INI"),
              test::FirstRunSettingsFile(context.folders.programPath.toStdString()));
}

TEST_F(StartUp, ClosingOntoAFullDiskLeavesTheOldSettingsFileAsItWas) {
    // Wood=1 gives closing a changed value to write once the test sets it to 0.
    writeSettings("Skip Opening Help Reminder=1\nWood=1\n");
    const auto before = test::FolderContents(folder.path());
    auto window = start();
    ASSERT_NE(window, nullptr);
    context.settings.Wood = 0;
    {
        // Inside this scope FileSizeLimit restricts writes, so saving the settings cannot
        // complete.
        const test::FileSizeLimit limit(8);
        // Closing still succeeds, so a failed settings write does not keep the window open.
        EXPECT_TRUE(window->close());
    }
    auto after = test::FolderContents(folder.path());
    after.erase("fretboardsmith.lock"); // held until the window is gone
    EXPECT_EQ(after, before) << "the old file as it was, and no temporary file beside it";
}

} // namespace
} // namespace fbs
