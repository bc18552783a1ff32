/*
 * Drives the main window's commands through ProgramFixture: writeSettings seeds the settings,
 * start() builds the window, and context.runModal is swapped for a lambda that records each
 * dialog's title and answers it at once, so no modal loop blocks the test. The fixture tests check
 * the menu layout, which chord window stays enabled under each dialog, the viewer's re-centring
 * when the toolbar is toggled, and the erasing of the viewer's tool tip. The plain tests use
 * ScriptedResponder to capture message boxes while starting a volume control, and a recording MIDI
 * output on a manual clock to catch the About window's chord.
 */
#include "core/sound/Playback.h"
#include "tests/support/RecordingMidiOut.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/shell/VolumeControl.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/OptionsWindow.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <optional>

namespace fbs {
namespace {

using MainCommands = test::ProgramFixture;

// Flattens a menu into strings so a whole menu compares in one assertion: a separator becomes "-",
// any other item its text plus shortcut, trimmed so an item with no shortcut reads "&Options..."
// rather than "&Options... ".
QStringList menuItems(QMenu* menu) {
    QStringList items;
    for (QAction* item : menu->actions()) {
        items.append(
            item->isSeparator()
                ? QStringLiteral("-")
                : (item->text() + QLatin1Char(' ') + item->shortcut().toString()).trimmed());
    }
    return items;
}

TEST_F(MainCommands, MenusAreAsTabled) {
    writeSettings("Skip Opening Help Reminder=1\n");
    const auto window = start();
    ASSERT_NE(window, nullptr);
    const QList<QAction*> menus = window->menuBar()->actions();
    // Three top-level menus are expected, but only the second and third are checked item by item.
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Tools"));
    EXPECT_EQ(menuItems(menus[1]->menu()),
              (QStringList{"&Name a Chord... Ctrl+M", "&Listen... Ctrl+L", "&Volume Control", "-",
                           "&Options..."}));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("&Help"));
    EXPECT_EQ(menuItems(menus[2]->menu()),
              (QStringList{"&Help Topics", "-", "Major &Scales", "-", "&About Fretboardsmith"}));
}

TEST_F(MainCommands, ModalCommandsDisableTheChordWindowsExceptOptions) {
    writeSettings("Skip Opening Help Reminder=1\n");
    const auto window = start();
    ASSERT_NE(window, nullptr);
    QWidget* viewerWindow = window->viewer()->parentWidget();
    QList<bool> enabledWhileOpen;
    // Each dialog is answered Accepted without being shown, and the viewer's enabled state is
    // sampled while the dialog is still open.
    context.runModal = [&](QDialog& dialog) {
        modals.append(dialog.windowTitle());
        enabledWhileOpen.append(viewerWindow->isEnabled());
        return int(QDialog::Accepted);
    };
    // Cleared so that only the commands below are counted, not anything start() may have shown.
    modals.clear();

    window->HelpMajorScales();
    window->ToolsOptions();
    window->ToolsNameChord();
    window->ToolsListen();
    // The window is put back to normal size before About, yet the last check expects it maximized
    // once About is done.
    window->showNormal();
    window->HelpAbout();

    EXPECT_EQ(modals, (QStringList{"Major Scales", "Options", "Name a Chord", "Listen",
                                   "About Fretboardsmith"}));
    // Options is the only command that leaves the viewer enabled, and the check after it shows
    // that every command enables it again on return.
    EXPECT_EQ(enabledWhileOpen, (QList<bool>{false, true, false, false, false}));
    EXPECT_TRUE(viewerWindow->isEnabled());
    EXPECT_TRUE(window->isMaximized());
}

// How far the viewer's middle stands from the middle of the main window's area, once the
// window has taken its new layout.
int viewerOffCentre(const MainWindow& window) {
    // Pending resize and layout events must be handled first, or the geometry read below would
    // still be the old one.
    QCoreApplication::processEvents();
    const QWidget* viewerWindow = window.viewer()->parentWidget();
    // A positive result means the viewer sits lower than the middle of the area.
    return viewerWindow->geometry().center().y() - window.mdiArea->viewport()->rect().center().y();
}

TEST_F(MainCommands, TheShowToolbarOptionCentresTheViewerInTheAreaLeftBelowTheToolbar) {
    writeSettings("Show Toolbar=1\nSkip Opening Help Reminder=1\n");
    const auto window = start();
    ASSERT_NE(window, nullptr);
    // One pixel of slack allows for rounding when the free height is odd.
    ASSERT_LE(std::abs(viewerOffCentre(*window)), 1);
    // The dialog is answered by clicking its toolbar check box, so each ToolsOptions call toggles
    // the toolbar: shown at start, hidden on the first pass, shown again on the second.
    context.runModal = [](QDialog& dialog) {
        auto& options = dynamic_cast<OptionsWindow&>(dialog);
        options.show();
        QCheckBox* toolbar = options.showToolbarBox;
        // On the box itself: the check box is wider than its caption.
        QTest::mouseClick(toolbar, Qt::LeftButton, {}, QPoint(5, toolbar->height() / 2));
        return int(QDialog::Accepted);
    };
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "toolbar shown again" : "toolbar hidden");
        window->ToolsOptions();
        EXPECT_EQ(window->toolbarBox->isVisible(), shown);
        EXPECT_LE(std::abs(viewerOffCentre(*window)), 1);
    }
}

TEST_F(MainCommands, MovingOverTheFreeAreaErasesTheViewersToolTip) {
    writeSettings("Show Tool Tips=1\nSkip Opening Help Reminder=1\n");
    const auto window = start();
    ASSERT_NE(window, nullptr);
    ChordViewer* viewer = window->viewer();
    QWidget* play = viewer->buttons[ChordViewer::Play];
    QWidget* area = window->mdiArea->viewport();
    // A corner of the area that no chord window covers.
    std::optional<QPoint> free;
    // Every free corner overwrites the last, so the last free one in this list is kept.
    for (const QPoint corner : {area->rect().bottomLeft(), area->rect().bottomRight(),
                                area->rect().topRight(), area->rect().topLeft()}) {
        // Steps two pixels inward from the edges the corner lies on: the top-left (0,0) becomes
        // (2,2), and the bottom-right (w-1,h-1) becomes (w-3,h-3).
        const QPoint inside = corner + QPoint(corner.x() == 0 ? 2 : -2, corner.y() == 0 ? 2 : -2);
        // No child at the point means no chord window covers it.
        if (area->childAt(inside) == nullptr)
            free = inside;
    }
    ASSERT_TRUE(free.has_value());

    // Twice: an erased tip is offered again when the pointer comes back.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        QTest::mouseMove(play, play->rect().center());
        // Asserted, because if no tip were pending the checks below would pass without proving
        // anything.
        ASSERT_TRUE(viewer->toolTip->showTimer->isActive()) << "the play button's tip is offered";
        QTest::mouseMove(area, *free);
        // Both the pending show and any tip already on screen must be gone.
        EXPECT_FALSE(viewer->toolTip->showTimer->isActive());
        EXPECT_FALSE(viewer->toolTip->isVisible());
    }
}

TEST(VolumeControl, AFailedStartExplainsItselfAndLeavesTheWindowAlone) {
    test::ScriptedResponder responder;
    QWidget window;
    window.setGeometry(10, 10, 300, 200);
    // The starter reports that the program was not found, which gives two messages: a warning
    // naming the command line and the failure, then a hint on how to install it.
    OpenVolumeControl(&window, [](const QStringList&) {
        return ProgramStart{QStringLiteral("pavucontrol"), kProgramNotFound};
    });
    ASSERT_EQ(responder.shown.size(), 2);
    EXPECT_EQ(responder.shown[0].text,
              QStringLiteral("Error running command line:\n\npavucontrol\n\nCould not start the "
                             "program : 2 - A necessary file was not found."));
    EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning);
    EXPECT_EQ(responder.shown[1].text,
              QStringLiteral("Please install the PulseAudio Volume Control (pavucontrol) from "
                             "your distribution's packages, for example with:\n\n"
                             "sudo apt install pavucontrol"));
    EXPECT_EQ(responder.shown[1].style, MessageIcon::Information);
    // The window keeps its geometry, because only a control that has started moves it.
    EXPECT_EQ(window.geometry(), QRect(10, 10, 300, 200));

    responder.shown.clear();
    // CheckProgramStart returns false for a failure, and a code it has no text for is reported as
    // "Unknown error."
    EXPECT_FALSE(CheckProgramStart({QStringLiteral("x"), 7}));
    EXPECT_TRUE(responder.shown[0].text.endsWith(QStringLiteral(" 7 - Unknown error.")));
}

// The volume controls a desktop may have, found on a PATH of the test's own, where each
// program only notes how it was started.
TEST(VolumeControl, StartsTheFirstControlOnThePathWithItsArguments) {
    const struct {
        QStringList installed;
        QString started; // empty: none
        QString arguments;
    } cases[] = {
        {{}, {}, {}},
        {{"kmix", "pavucontrol"}, "pavucontrol", ""},
        {{"kmix", "gnome-control-center"}, "gnome-control-center sound", "sound"},
        {{"xfce4-mixer", "pwvucontrol"}, "pwvucontrol", ""},
    };
    // The real PATH is saved and put back right after StartFirstFound, so later steps and tests
    // see it unchanged.
    const QByteArray path = qgetenv("PATH");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed.join(' ').toStdString());
        QTemporaryDir folder;
        for (const QString& program : c.installed) {
            QFile script(folder.filePath(program));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            // Each fake program writes its arguments to a file named after its own path plus
            // ".started", so the test can see what it was started with.
            script.write("#!/bin/sh\necho \"$*\" > \"$0.started\"\n");
            // Owner execute permission lets the shell run the script once it is found on PATH.
            script.setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
        }
        qputenv("PATH", folder.path().toLocal8Bit());
        // From the cases, kmix and xfce4-mixer are passed over, while pavucontrol, pwvucontrol and
        // gnome-control-center (started with "sound") are chosen.
        const ProgramStart start = StartFirstFound(VolumeControlPrograms);
        qputenv("PATH", path);
        if (c.started.isEmpty()) {
            EXPECT_EQ(start.failure, kProgramNotFound);
            // When no control is found, the failure still names pavucontrol as the command line.
            EXPECT_EQ(start.commandLine, "pavucontrol");
            continue;
        }
        EXPECT_TRUE(start.started());
        EXPECT_EQ(start.commandLine, c.started);
        // The first word of the command line names the note file, e.g. "gnome-control-center
        // sound" gives "gnome-control-center.started".
        const QString note = folder.filePath(c.started.section(' ', 0, 0) + ".started");
        // The script runs on its own, so the test polls for up to 500 × 10 ms, 5 s in all, until
        // the note file has content.
        for (int wait = 0; wait < 500 && QFileInfo(note).size() == 0; ++wait)
            QTest::qWait(10);
        QFile started(note);
        ASSERT_TRUE(started.open(QIODevice::ReadOnly));
        // Trimming drops echo's newline, so a control started with no arguments leaves an empty
        // note.
        EXPECT_EQ(started.readAll().trimmed(), c.arguments.toLocal8Bit());
    }
}

TEST(VolumeControl, AStartedControlGetsTheRightHalfOfTheScreen) {
    test::ScriptedResponder responder;
    QWidget window;
    window.showMaximized();
    // With no failure no message is shown; the maximized window is restored and becomes a square,
    // half the screen's width on a side, 20 pixels in from the bottom-right corner, e.g. on
    // 1920×1080 the side is 960 and the rect is (940, 100, 960, 960).
    OpenVolumeControl(&window, [](const QStringList&) {
        return ProgramStart{QStringLiteral("pavucontrol"), std::nullopt};
    });
    EXPECT_TRUE(responder.shown.isEmpty());
    const QSize screen = window.screen()->size();
    const int side = screen.width() / 2;
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(),
              QRect(screen.width() - (side + 20), screen.height() - (side + 20), side, side));
}

TEST(About, ShowsTheTitleWithItsShadowAndPlaysItsChordWhenActive) {
    test::ManualClock clock;
    ProgramContext context;
    auto output = std::make_unique<test::RecordingMidiOut>(clock);
    output->open();
    // The raw pointer is taken before ownership moves into the context, so the recorded words stay
    // readable.
    test::RecordingMidiOut* midi = output.get();
    context.playback.output = std::move(output);
    // Waiting advances the manual clock rather than sleeping, so the chord plays at once while its
    // timing is still recorded.
    context.playback.wait = [&](double seconds) { clock.sleep(seconds); };

    AboutWindow about(context);
    EXPECT_EQ(about.titleLabel->text(), QStringLiteral("FRETBOARDSMITH"));
    EXPECT_EQ(about.titleShadowLabel->text(), QStringLiteral("FRETBOARDSMITH"));
    // The shadow is offset two pixels right and two down, which the test writes as 30 twips by
    // counting 15 twips per pixel.
    EXPECT_EQ((about.titleShadowLabel->pos() - about.titleLabel->pos()) * 15, QPoint(30, 30));
    for (const QLabel* title : {about.titleLabel, about.titleShadowLabel}) {
        const int right = title->x() + title->fontMetrics().horizontalAdvance(title->text());
        EXPECT_LT(right, about.width()) << "the title is cut off at the window's edge";
    }
    EXPECT_EQ(about.versionLabel->text(), QStringLiteral("Version: 3.2"));

    about.show();
    // The chord is checked only after the window becomes active, since the test expects it to play
    // on activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    std::vector<std::uint32_t> struck;
    for (std::uint32_t word : midi->words()) {
        // MIDI status 0xC0 is a program change and 0x90 a note-on; a note-on whose velocity, bits
        // 16 and up of the word, is zero acts as a note-off, so only real strikes are kept.
        if ((word & 0xF0) == 0xC0 || ((word & 0xF0) == 0x90 && (word >> 16) != 0))
            struck.push_back(word);
    }
    // Expected: the jazz guitar patch is selected first, then each chord note is struck at
    // kNoteVelocity, in order.
    std::vector<std::uint32_t> expected{ProgramChangeWord(kJazzGuitarPatch)};
    for (int note : kAboutChordNotes)
        expected.push_back(NoteOnWord(note, kNoteVelocity));
    EXPECT_EQ(struck, expected);
}

} // namespace
} // namespace fbs
