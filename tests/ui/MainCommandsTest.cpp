#include "core/sound/Playback.h"
#include "tests/support/RecordingMidiOut.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/shell/VolumeControl.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordViewer.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace fbs {
namespace {

using MainCommands = test::ProgramFixture;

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
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[1]->text(), QStringLiteral("&Tools"));
    EXPECT_EQ(menuItems(menus[1]->menu()),
              (QStringList{"&Microsoft Volume Control", "-", "&Options..."}));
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
    state.runModal = [&](QDialog& dialog) {
        modals.append(dialog.windowTitle());
        enabledWhileOpen.append(viewerWindow->isEnabled());
        return int(QDialog::Accepted);
    };
    modals.clear();

    window->HelpMajorScales();
    window->ToolsOptions();
    window->showNormal();
    window->HelpAbout();

    EXPECT_EQ(modals, (QStringList{"Major Scales", "Options", "About Fretboardsmith"}));
    EXPECT_EQ(enabledWhileOpen, (QList<bool>{false, true, false}));
    EXPECT_TRUE(viewerWindow->isEnabled());
    EXPECT_TRUE(window->isMaximized());
}

TEST(VolumeControl, AFailedStartExplainsItselfAndLeavesTheWindowAlone) {
    test::ScriptedResponder responder;
    QWidget window;
    window.setGeometry(10, 10, 300, 200);
    OpenVolumeControl(&window, [](const QStringList&) {
        return ProgramStart{QStringLiteral("pavucontrol"), 2};
    });
    ASSERT_EQ(responder.shown.size(), 2);
    EXPECT_EQ(responder.shown[0].text,
              QStringLiteral("Error running command line:\n\npavucontrol\n\nWinExec error : 2 - "
                             "A necessary file was not found."));
    EXPECT_EQ(responder.shown[0].style, msg::Exclamation);
    EXPECT_EQ(responder.shown[1].text,
              QStringLiteral("Please install the Microsoft Volume Control (Sndvol32.exe) from "
                             "your Windows installation disk."));
    EXPECT_EQ(responder.shown[1].style, msg::Information);
    EXPECT_EQ(window.geometry(), QRect(10, 10, 300, 200));

    responder.shown.clear();
    EXPECT_FALSE(CheckProgramStart(QStringLiteral("x"), 7));
    EXPECT_TRUE(responder.shown[0].text.endsWith(QStringLiteral(" 7 - Unknown error.")));
}

TEST(VolumeControl, AStartedControlGetsTheRightHalfOfTheScreen) {
    test::ScriptedResponder responder;
    QWidget window;
    window.showMaximized();
    OpenVolumeControl(&window, [](const QStringList&) {
        return ProgramStart{QStringLiteral("pavucontrol"), 33};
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
    AppState state;
    auto output = std::make_unique<test::RecordingMidiOut>(clock);
    output->open();
    test::RecordingMidiOut* midi = output.get();
    state.playback.output = std::move(output);
    state.playback.wait = [&](double seconds) { clock.sleep(seconds); };

    AboutWindow about(state);
    EXPECT_EQ(about.labTitle->text(), QStringLiteral("FRETBOARDSMITH"));
    EXPECT_EQ(about.labTitleShadow->text(), QStringLiteral("FRETBOARDSMITH"));
    EXPECT_EQ((about.labTitleShadow->pos() - about.labTitle->pos()) * 15, QPoint(30, 30));
    for (const QLabel* title : {about.labTitle, about.labTitleShadow}) {
        const int right = title->x() + title->fontMetrics().horizontalAdvance(title->text());
        EXPECT_LT(right, about.width()) << "the title is cut off at the window's edge";
    }
    EXPECT_EQ(about.labVersion->text(), QStringLiteral("Version: 3.2"));

    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    std::vector<std::uint32_t> struck;
    for (std::uint32_t word : midi->words()) {
        if ((word & 0xF0) == 0xC0 || ((word & 0xF0) == 0x90 && (word >> 16) != 0))
            struck.push_back(word);
    }
    std::vector<std::uint32_t> expected{ProgramChangeWord(kJazzGuitarPatch)};
    for (int note : kAboutChordNotes)
        expected.push_back(NoteOnWord(note, kNoteVelocity));
    EXPECT_EQ(struck, expected);
}

} // namespace
} // namespace fbs
