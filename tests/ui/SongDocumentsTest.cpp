/*
 * Drives the File menu's ChordPro commands through a whole started program. A ScriptedFileDialog
 * replaces the context's file chooser, and the fixture's responder answers each message box. Every
 * test queues its answers before the call that asks for them: responder.will for the save-changes
 * question and dialog->will for the path the chooser returns. The first test imports the fixture
 * song and checks the chord list, title and warnings. The second exports that chart back out as a
 * song file and reads the file.
 */
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/shell/MainWindow.h"
#include "ui/windows/ChordList.h"

#include <QListWidget>
#include <gtest/gtest.h>

namespace fbs {
namespace {

class SongDocuments : public test::ProgramFixture {
protected:
    // Skipping the help reminder keeps start-up from showing a message, so responder.shown holds
    // only what these commands show.
    SongDocuments() {
        writeSettings("Skip Opening Help Reminder=1\n");
        // The raw pointer is kept for inspecting the chooser while the context owns it, and it
        // stays valid for as long as the context holds it.
        auto scripted = std::make_unique<test::ScriptedFileDialog>();
        dialog = scripted.get();
        context.fileDialog = std::move(scripted);
    }

    QStringList listed(const MainWindow& window) const {
        QStringList names;
        for (int row = 0; row < window.chordList()->chordNames->count(); ++row)
            names.append(window.chordList()->chordNames->item(row)->text());
        return names;
    }

    test::ScriptedFileDialog* dialog = nullptr;
    // FBS_SONGS_DIR is joined to the literal at compile time, forming a single path string.
    const QString fixture = QStringLiteral(FBS_SONGS_DIR "/fixture.cho");
};

// New from ChordPro Song... asks about unsaved changes first, then makes an untitled chart of
// the song's chords that counts as changed, and lists what it read past by line.
TEST_F(SongDocuments, NewFromSongAsksFirstThenListsWhatItReadPast) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    // Marking the document changed makes the save-changes question come before anything else.
    context.document.changed = true;
    // Cancelling that question must end the command before the chooser opens.
    responder.will(MessageAnswer::Cancel);
    window->FileNewFromChordProSong();
    EXPECT_TRUE(dialog->shown.isEmpty()) << "cancelled at the save-changes question";

    // No discards the changes without saving, and the command goes on to the chooser.
    responder.will(MessageAnswer::No);
    dialog->will(fixture);
    // Triggering the item by its caption, ampersand included, also proves that the File menu
    // offers the command.
    test::MenuItem(*window, QStringLiteral("New from C&hordPro Song..."))->trigger();
    ASSERT_EQ(dialog->shown.size(), 1);
    EXPECT_FALSE(dialog->shown[0].save);
    EXPECT_EQ(dialog->shown[0].filter,
              QStringLiteral("ChordPro songs (*.cho *.chordpro *.chopro *.crd *.pro)"));
    EXPECT_EQ(context.fileDialog->DefaultExt, QStringLiteral("gcc"));
    // Each chord is listed once, with the number of times the song uses it, so C appears four
    // times and G three.
    EXPECT_EQ(listed(*window), (QStringList{"A m (1)", "C  (4)", "D  (1)", "E  (1)", "E m (1)",
                                            "F  (1)", "G  (3)"}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled - Fretboardsmith"));
    // The imported chart counts as unsaved, so a later close or new document will ask again.
    EXPECT_TRUE(context.document.changed);
    ASSERT_EQ(responder.shown.size(), 3); // two save-changes questions, then the warnings
    EXPECT_TRUE(responder.shown[2].text.startsWith(
        QStringLiteral("fixture.cho: what could not be kept in the chart\n\nLine 7: ")));
    EXPECT_TRUE(responder.shown[2].text.contains(
        QStringLiteral("\nLine 12: [N.C.] (no chord) is read past\n")));

    // A song that makes no chart leaves the document as it was.
    test::WriteWholeFile(folder / "empty.cho", "");
    responder.will(MessageAnswer::No);
    dialog->will(test::qPath(folder / "empty.cho"));
    window->FileNewFromChordProSong();
    // An empty song gets its own message, and the seven chords listed before stay.
    EXPECT_EQ(responder.shown.last().text, QStringLiteral("empty.cho is an empty song."));
    EXPECT_EQ(listed(*window).size(), 7);
}

// Export > ChordPro Song... writes the chart as a song named for the document; an empty chart
// is refused before any dialog.
TEST_F(SongDocuments, ExportWritesTheChartAsASong) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    QAction* exportSong = test::MenuItem(*window, QStringLiteral("&ChordPro Song..."));
    // MenuItem searches only the items directly under each menu-bar menu, so an item in a submenu
    // is not found.
    ASSERT_EQ(exportSong, nullptr) << "in the Export submenu, not the File menu itself";
    // The starting chart is empty, so the export is refused with a message and no chooser.
    window->FileExportChordProSong();
    EXPECT_TRUE(dialog->shown.isEmpty());
    EXPECT_EQ(responder.shown.last().text,
              QStringLiteral("This document contains no chords - nothing to export."));

    responder.will(MessageAnswer::No);
    dialog->will(fixture);
    window->FileNewFromChordProSong();
    dialog->will(test::qPath(folder / "song.cho"));
    window->FileExportChordProSong();
    // The import opened the chooser first, so the export's request is the second entry.
    ASSERT_EQ(dialog->shown.size(), 2);
    EXPECT_TRUE(dialog->shown[1].save);
    // The proposed file name comes from the document's name, Untitled, with the song extension.
    EXPECT_EQ(dialog->shown[1].fileName, QStringLiteral("Untitled.cho"));
    const std::string song = test::ReadWholeFile(folder / "song.cho");
    // The song opens with a title line and a define line per chord, Am first, and ends with the
    // chords on one line in list order.
    EXPECT_TRUE(
        song.starts_with("{title: Untitled}\n"
                         "{define: Am base-fret 1 frets x 0 2 2 1 0 fingers 0 0 2 3 1 0}\n"))
        << song;
    EXPECT_TRUE(song.ends_with("\n[Am] [C] [D] [E] [Em] [F] [G]\n")) << song;
}

} // namespace
} // namespace fbs
