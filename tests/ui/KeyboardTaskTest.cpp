// One whole task with the keyboard alone: every key goes to the widget that has the focus,
// and no mouse event reaches the program.

#include "core/chart/ChartFile.h"
#include "core/fingering/ChordState.h"
#include "core/sound/Playback.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordViewer.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <filesystem>

namespace fbs::test {
namespace {

// Counts every mouse event the application delivers.
class MouseWatch final : public QObject {
public:
    // Filtering on qApp sees the events sent to every object in the application, including widgets
    // created after this point.
    MouseWatch() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    // Counts button presses, releases, double clicks and wheel turns, but not plain moves. It
    // passes each event on, so nothing is consumed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            ++count;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

class KeyboardTask : public ProgramFixture {
protected:
    KeyboardTask() {
        writeSettings("Skip Opening Help Reminder=1\n");
        // The chord library files are copied into the test's folder, overwriting any left from an
        // earlier run.
        for (const char* name : {"CHORDS.DAT", "Index.dat"}) {
            std::filesystem::copy_file(std::filesystem::path(FBS_LIBRARY_DIR) / name, folder / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The raw pointer is taken before ownership moves into the context, which then keeps the
        // dialog alive for the test.
        auto scripted = std::make_unique<ScriptedFileDialog>();
        dialog = scripted.get();
        context.fileDialog = std::move(scripted);
    }

    // A key pressed as the keyboard would: on whatever has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      int times = 1) {
        // The focus is looked up again before each press, since one key may move it. The assertion
        // ends the call if nothing has the focus.
        for (int i = 0; i < times; ++i) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << "no focus for key " << key;
            QTest::keyClick(focus, key, modifiers);
        }
    }

    ScriptedFileDialog* dialog = nullptr;
};

TEST_F(KeyboardTask, ChoosesPlaysAddsAndSavesAChordWithoutTheMouse) {
    const auto window = start();
    ASSERT_NE(window, nullptr);
    // Created after start(), so only events during the task are counted.
    MouseWatch mouse;
    ChordViewer* viewer = window->viewer();
    ASSERT_EQ(QApplication::focusWidget(), viewer);

    // The menu opens with the focus on OK: Tab twice reaches the roots, Tab again the formulas.
    QTimer::singleShot(0, [&] {
        // Runs inside the chord menu's own loop, opened by the M press below. The menu is
        // activated and waited for first, because the keys go to whatever has the focus.
        ChordMenu* menu = viewer->chordMenu();
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == menu; }));
        press(Qt::Key_Tab, Qt::NoModifier, 2);
        EXPECT_EQ(QApplication::focusWidget(), menu->rootLabels[0]);
        // Nine Right presses move from root 0 to root 9.
        press(Qt::Key_Right, Qt::NoModifier, 9);
        EXPECT_EQ(QApplication::focusWidget(), menu->rootLabels[9]);
        press(Qt::Key_Tab);
        press(Qt::Key_Down, Qt::NoModifier, 3);
        EXPECT_EQ(QApplication::focusWidget(), menu->formulaLabels[3]);
        press(Qt::Key_Return);
    });
    // Returns only after Return has accepted the menu inside the callback above.
    press(Qt::Key_M);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" Gb minor 7 "));
    // The offscreen platform activates no window after a dialog, as a desktop does.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_EQ(QApplication::focusWidget(), viewer);
    press(Qt::Key_E);
    EXPECT_EQ(viewer->nameLabel->text(), QStringLiteral(" F# minor 7 "));

    press(Qt::Key_Up, Qt::NoModifier, 2);
    EXPECT_EQ(viewer->alternativeLabel->text(), QStringLiteral("3"));

    // The test context's playback output is a RecordingMidiOut, which keeps every word sent, so
    // the words can be read back.
    auto* midi = dynamic_cast<RecordingMidiOut*>(context.playback.output.get());
    ASSERT_NE(midi, nullptr);
    midi->sent.clear();
    press(Qt::Key_Return);
    std::vector<std::uint32_t> expected;
    // Each sounding note other than 0 is expected as one note-on word at kNoteVelocity, in the
    // fingering's order.
    for (int note : ShownFingering(context.chord)->soundingNotes()) {
        if (note != 0)
            expected.push_back(NoteOnWord(note, kNoteVelocity));
    }
    std::vector<std::uint32_t> notesOn;
    for (std::uint32_t word : midi->words()) {
        // The low byte is the status, where 0x90 marks a note-on. Bits 16 and up hold the
        // velocity, and a note-on with velocity 0 counts as no note.
        if ((word & 0xF0) == 0x90 && (word >> 16) != 0)
            notesOn.push_back(word);
    }
    EXPECT_EQ(notesOn, expected);

    // Insert adds the shown chord to the list, as its short name with the alternative number.
    press(Qt::Key_Insert);
    ASSERT_EQ(window->chordList()->chordNames->count(), 1);
    EXPECT_EQ(window->chordList()->chordNames->item(0)->text(), QStringLiteral("F# m7 (3)"));

    const auto file = folder / "keys.gcc";
    // The scripted dialog will answer the next save prompt with this path, so Ctrl+S writes there
    // without any window to click.
    dialog->will(qPath(file));
    press(Qt::Key_S, Qt::ControlModifier);
    // The file is read back and parsed; its single entry must equal what BuildChordEntry makes of
    // the chord in the context.
    const ChartRead saved = ReadChartDocument(ReadWholeFile(file));
    ASSERT_EQ(saved.entries.size(), 1u);
    EXPECT_EQ(saved.entries[0], BuildChordEntry(context.chord));
    EXPECT_FALSE(context.document.changed);
    EXPECT_EQ(mouse.count, 0);
}

} // namespace
} // namespace fbs::test
