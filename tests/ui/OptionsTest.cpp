/*
 * Drives the options window against a chord viewer from ViewerFixture and checks what each control
 * writes into the shared settings and what it makes the viewer redraw. Every test opens the window
 * through open(), which links look changes to the viewer and turns the toolbar signal into show,
 * hide and placement entries in calls, so a test can assert what the main window was asked to do.
 * The fixture's playback output is replaced by a MIDI output that records, for each message sent,
 * whether the wait cursor was up; this shows whether a fingering redraw happened and whether it
 * ran under the hourglass. Settings files are written to a temporary folder and compared with the
 * first-run file plus only the keys that differ from their defaults.
 */
#include "render/Twips.h"
#include "tests/support/FirstRunSettings.h"
#include "tests/support/RecordingSurface.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/shell/ViewerLook.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Screen.h"
#include "ui/windows/OptionsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using B = ChordViewer::Button;

// A MIDI output that notes, for every word the viewer sends (it silences the strings each time
// it draws a fingering), whether the hourglass was showing.
class PointerWatchingMidiOut final : public MidiOut {
public:
    // Opening always reports no error, so the viewer keeps this output and sends its messages
    // through it.
    int open() override { return midi_result::kNoError; }
    // Each message appends one entry: true only when an override cursor is set and its shape is
    // the wait cursor; no override cursor counts as false.
    void shortMessage(std::uint32_t) override {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        hourglassAtSend.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }
    void close() override {}
    std::string errorText(int) const override { return {}; }

    // One entry per message, in send order; tests clear it just before the action they watch.
    std::vector<bool> hourglassAtSend;
};

// The image a label currently shows, converted to ARGB32 so that it compares pixel for pixel with
// images passed through comparable().
QImage shown(const QLabel* holder) {
    return holder->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Brings a picture to the same ARGB32 format as shown(), so that both sides of an equality check
// share one format.
QImage comparable(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32);
}

// Each test gets a fresh viewer, with calls and drawing shared between open() and the test body.
class Options : public ViewerFixture {
protected:
    // The base SetUp runs first so that the context exists; the raw pointer is taken before
    // ownership moves into the playback and stays usable for as long as the playback keeps that
    // output.
    void SetUp() override {
        ViewerFixture::SetUp();
        auto watcher = std::make_unique<PointerWatchingMidiOut>();
        drawing = watcher.get();
        context.playback.output = std::move(watcher);
    }

    // Each call builds a new window. A toolbar toggle adds two entries in order, the toolbar
    // change and then its placement, so one click yields a pair such as hide toolbar, place.
    std::unique_ptr<OptionsWindow> open() {
        auto options = std::make_unique<OptionsWindow>(context);
        ShowLookChangesInViewer(*options, *viewer);
        QObject::connect(options.get(), &OptionsWindow::toolbarToggled, [this](bool shown) {
            calls << (shown ? QStringLiteral("show toolbar") : QStringLiteral("hide toolbar"));
            calls << (shown ? QStringLiteral("place below toolbar") : QStringLiteral("place"));
        });
        options->show();
        return options;
    }

    // Ordered record of what toolbar toggles asked for; it stays empty when no toggle fires.
    QStringList calls;
    PointerWatchingMidiOut* drawing = nullptr;
};

TEST_F(Options, OpeningShowsTheSettingsAndChangesNothing) {
    struct Case {
        int toolbar, tips, skip, wood, strings, fingering;
        std::array<bool, 3> ticked; // check boxes 0-2
        std::array<int, 3> chosen;  // wood, strings, fingering options
    };
    // In the third case, 3 and 7 tick their boxes while -2 leaves its box clear, and the
    // out-of-range wood 2, strings -1 and fingering 9 each select the first option.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, {false, false, false}, {0, 0, 0}},
        {1, 1, 1, 1, 1, 1, {true, true, true}, {1, 1, 1}},
        // A hand-edited file: the viewer draws these as ebony, six strings, right hand.
        {7, -2, 3, 2, -1, 9, {true, true, false}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Settings& s = context.settings;
        s.ShowToolbar = c.toolbar;
        s.ShowToolTips = c.tips;
        s.SkipOpeningHelpReminder = c.skip;
        s.Wood = c.wood;
        s.Strings = c.strings;
        s.Fingering = c.fingering;
        // Copy taken before opening: opening must leave every setting as it was, including the
        // out-of-range values the window only displays.
        const Settings before = s;
        RecordingSurface board;
        // The observer records any board drawing that opening triggers; it is detached at the end
        // of each pass because board lives only for this iteration.
        viewer->board->setObserver(&board);

        const auto options = open();

        EXPECT_EQ(context.settings, before) << c.toolbar;
        EXPECT_TRUE(calls.isEmpty()) << calls.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(board.calls.isEmpty());
        EXPECT_TRUE(drawing->hourglassAtSend.empty());
        EXPECT_EQ(options->skipHelpReminderBox->isChecked(), c.ticked[0]);
        EXPECT_EQ(options->showToolbarBox->isChecked(), c.ticked[1]);
        EXPECT_EQ(options->showToolTipsBox->isChecked(), c.ticked[2]);
        EXPECT_TRUE(
            options->fingerboardChoices[static_cast<std::size_t>(c.chosen[0])]->isChecked());
        EXPECT_TRUE(options->stringsChoices[static_cast<std::size_t>(c.chosen[1])]->isChecked());
        EXPECT_TRUE(options->fingeringChoices[static_cast<std::size_t>(c.chosen[2])]->isChecked());
        EXPECT_EQ(options->windowTitle(), QStringLiteral("Options"));
        // The window sits at the top right of the screen: its top is at 0 and its right edge meets
        // the screen width converted from twips to pixels.
        EXPECT_EQ(options->y(), 0);
        EXPECT_EQ(options->x() + options->width(), pixels(ScreenSizeTwips().width()));
        viewer->board->setObserver(nullptr);
    }
}

TEST_F(Options, EveryToolbarClickShowsOrHidesItAndReplacesTheChordWindows) {
    context.settings.ShowToolbar = 1;
    const auto options = open();
    QCheckBox* toolbar = options->showToolbarBox;
    EXPECT_EQ(toolbar->text(), QStringLiteral("Show Toolbar"));

    // Starting from a shown toolbar, the setting goes to 0 and back to 1, and each click adds its
    // two calls in that order.
    toolbar->click();
    EXPECT_EQ(context.settings.ShowToolbar, 0);
    toolbar->click();
    EXPECT_EQ(context.settings.ShowToolbar, 1);
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("hide toolbar"), QStringLiteral("place"),
                           QStringLiteral("show toolbar"), QStringLiteral("place below toolbar")}));
}

TEST_F(Options, TipsAndReminderBoxesOnlyWriteTheirSettings) {
    const auto options = open();
    // Member pointers let one loop drive both boxes: the box in the window, its caption, and the
    // setting it must write.
    const struct {
        QCheckBox* OptionsWindow::*box;
        const char* caption;
        int Settings::*setting;
    } boxes[] = {
        {&OptionsWindow::skipHelpReminderBox, "Skip Opening Help Reminder",
         &Settings::SkipOpeningHelpReminder},
        {&OptionsWindow::showToolTipsBox, "Show Tool Tips", &Settings::ShowToolTips},
    };
    for (const auto& box : boxes) {
        QCheckBox* checkBox = (*options).*box.box;
        EXPECT_EQ(checkBox->text(), QLatin1String(box.caption));
        // A mouse click and the space key both toggle the box, so the setting goes from 0 to 1 and
        // back to 0.
        checkBox->click();
        EXPECT_EQ(context.settings.*box.setting, 1) << box.caption;
        QTest::keyClick(checkBox, Qt::Key_Space);
        EXPECT_EQ(context.settings.*box.setting, 0) << box.caption;
    }
    // Neither box may touch the toolbar.
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(Options, WoodAndStringsRedrawTheBoardUnderTheShownChord) {
    choose(4, 1);
    const QString chordMarks = marks();
    const auto options = open();
    RecordingSurface board;
    viewer->board->setObserver(&board);

    // The wood choice is clicked with the mouse and the strings choice in code; both must write
    // their setting and redraw the board.
    QTest::mouseClick(options->fingerboardChoices[1], Qt::LeftButton);
    options->stringsChoices[1]->click();

    EXPECT_EQ(context.settings.Wood, 1);
    EXPECT_EQ(context.settings.Strings, 1);
    QColor lastWood;
    int stringLines = 0;
    // Every Box call overwrites lastWood, so it ends as the colour of the last box drawn; vertical
    // grey lines are counted as strings.
    for (const auto& call : board.calls) {
        if (call.op == QLatin1String("Box"))
            lastWood = call.color;
        else if (call.x1 == call.x2 && call.color == QColor(128, 128, 128))
            ++stringLines;
    }
    EXPECT_EQ(lastWood, QColor(64, 0, 0));
    EXPECT_EQ(stringLines, 6 + 12); // the wood redraw, then the twelve strings
    // The chord's marks come through both redraws unchanged.
    EXPECT_EQ(marks(), chordMarks);
    viewer->board->setObserver(nullptr);
}

TEST_F(Options, ClickingTheChosenFingeringDoesNothing) {
    choose(4, 1);
    // Clearing after choose drops the messages sent while the chord was shown, so any later entry
    // comes from the options window.
    drawing->hourglassAtSend.clear();
    const QImage disabledHand = context.pictures.viewerButtonsDisabled[5];
    const auto options = open();

    // Option 0 is already chosen, so this click must not write, redraw, or mirror the
    // disabled-hand picture.
    QTest::mouseClick(options->fingeringChoices[0], Qt::LeftButton);

    EXPECT_EQ(context.settings.Fingering, 0);
    EXPECT_TRUE(drawing->hourglassAtSend.empty()); // no redraw, so nothing silenced
    EXPECT_EQ(context.pictures.viewerButtonsDisabled[5], disabledHand);
}

TEST_F(Options, SwitchingHandsMirrorsTheDisabledHandAndSwapsTheHandedPictures) {
    const QImage rightHand = context.pictures.viewerButtonsDisabled[5];
    // mirrored(true, false) flips the picture left to right only.
    const QImage mirrored = rightHand.mirrored(true, false);
    ASSERT_NE(comparable(rightHand), comparable(mirrored)); // the hand is not symmetric
    const auto options = open();

    options->fingeringChoices[1]->click();

    EXPECT_EQ(context.settings.Fingering, 1);
    EXPECT_EQ(comparable(context.pictures.viewerButtonsDisabled[5]), comparable(mirrored));
    // A worked pixel: in a 32-pixel-wide picture, column 0 of the right hand lands in column 31
    // after the flip.
    EXPECT_EQ(comparable(context.pictures.viewerButtonsDisabled[5]).pixel(31, 10),
              comparable(rightHand).pixel(0, 10));
    EXPECT_EQ(shown(viewer->buttonPictures[B::Play]), comparable(mirrored)); // no chord yet
    EXPECT_EQ(shown(viewer->buttonPictures[B::ChordMenu]),
              comparable(context.pictures.chordMenuPictures[1]));
    // With fingering 1 the toolbar must lie to the left of the scale strip.
    EXPECT_LT(viewer->toolbar->x(), viewer->scaleStrip->x());

    // Switching back restores the right-hand pictures and leaves no override cursor behind.
    options->fingeringChoices[0]->click();

    EXPECT_EQ(context.settings.Fingering, 0);
    EXPECT_EQ(comparable(context.pictures.viewerButtonsDisabled[5]), comparable(rightHand));
    EXPECT_EQ(shown(viewer->buttonPictures[B::Play]), comparable(rightHand));
    EXPECT_EQ(shown(viewer->buttonPictures[B::ChordMenu]),
              comparable(context.pictures.chordMenuPictures[0]));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Options, SwitchingHandsShowsTheChordAgainMirroredUnderTheHourglass) {
    choose(4, 1);
    QString rightMarks = marks();
    drawing->hourglassAtSend.clear();
    const auto options = open();

    QTest::mouseClick(options->fingeringChoices[1], Qt::LeftButton);

    // The left-hand marks are the right-hand ones in reverse order, so reversing the saved text
    // gives the expected marks.
    std::reverse(rightMarks.begin(), rightMarks.end());
    EXPECT_EQ(marks(), rightMarks);
    EXPECT_EQ(shown(viewer->buttonPictures[B::Play]), comparable(context.pictures.playPictures[1]));
    // At least one message must be sent during the redraw, none of them without the wait cursor,
    // and the cursor must be restored afterwards.
    ASSERT_FALSE(drawing->hourglassAtSend.empty());
    EXPECT_EQ(std::count(drawing->hourglassAtSend.begin(), drawing->hourglassAtSend.end(), false),
              0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Options, TheLetterCClicksEitherButton) {
    const auto options = open();
    EXPECT_EQ(options->colorsButton->text(), QStringLiteral("Co&lors..."));
    QString opened;
    // A zero-delay timer runs once the modal Palette window's event loop is going; it records the
    // title and closes the window so that keyClick returns.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal->windowTitle();
        modal->close();
    });
    QTest::keyClick(options->colorsButton, Qt::Key_C);
    EXPECT_EQ(opened, QStringLiteral("Palette"));
    EXPECT_TRUE(options->isVisible());

    // C with Ctrl does not act as the letter, while C with Shift still clicks the close button.
    QTest::keyClick(options->closeButton, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(options->isVisible());
    QTest::keyClick(options->closeButton, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_FALSE(options->isVisible());
}

TEST_F(Options, EachButtonHasAnAltKeyOfItsOwn) {
    const struct {
        Qt::Key key;
        const char* opened; // the modal window the key opens, if any
        bool staysOpen;
    } cases[] = {
        {Qt::Key_L, "Palette", true},
        {Qt::Key_C, "", false},
    };
    for (const auto& c : cases) {
        const auto options = open();
        // The window must be active before Alt keys can reach its buttons.
        options->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(options.get()));
        // An access key shows its button pressed before it clicks; a window that the click
        // opens is noted and closed again.
        QString opened;
        // The closer polls every 10 ms rather than firing once, because the modal window opens
        // only after the pressed button clicks; it ignores the options window itself.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != options.get()) {
                opened = modal->windowTitle();
                modal->close();
            }
        });
        closer.start(10);
        QTest::keyClick(options.get(), c.key, Qt::AltModifier);
        // Waits until a window has opened or the options window has closed; a key that clicks
        // nothing makes the wait time out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty() || !options->isVisible(); }))
            << "Alt+" << char(c.key) << " clicked nothing";
        EXPECT_EQ(opened, QLatin1String(c.opened)) << "Alt+" << char(c.key);
        EXPECT_EQ(options->isVisible(), c.staysOpen) << "Alt+" << char(c.key);
    }
}

TEST_F(Options, ChordChoicesAreStoredOnlyAwayFromTheirDefaultsAndComeBackAsTheyWere) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "FS.INI";
    constexpr std::string_view section = "Fretboardsmith 3.2";
    context.settings.MostRecentPath = "/opt/fretboardsmith/";
    choose(6, 1); // D major, from the library
    auto options = open();
    EXPECT_FALSE(options->moreChordTypesBox->isChecked());
    EXPECT_FALSE(options->guitaristNamesBox->isChecked());
    EXPECT_EQ(options->tuningBox->currentText(), QStringLiteral("Standard"));
    EXPECT_EQ(options->capoBox->value(), 0);

    options->moreChordTypesBox->click();
    options->guitaristNamesBox->click();
    // Setting the text alone commits nothing; editingFinished does, and the tuning is shown back
    // in capitals.
    options->tuningBox->lineEdit()->setText(QStringLiteral("c g d g b d"));
    emit options->tuningBox->lineEdit()->editingFinished();
    options->capoBox->setValue(5);
    EXPECT_EQ(options->tuningBox->currentText(), QStringLiteral("C G D G B D"));
    // The shown chord is found again on the new strings.
    EXPECT_EQ(context.chord.Strings, ChosenStrings(context.settings));
    EXPECT_EQ(viewer->capoLabel->text(), QStringLiteral("Capo 5"));
    // nullopt means the save reported no error; the file then holds the first-run contents plus
    // only the four keys moved from their defaults.
    ASSERT_EQ(SaveSettings(context.settings, file, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), FirstRunSettingsFile("/opt/fretboardsmith/") +
                                       "More Chord Types=1\n"
                                       "Tuning=C G D G B D\n"
                                       "Capo=5\n"
                                       "Guitarist Chord Names=1\n");

    // Reading the file back must give settings equal to those in memory, and a newly built window
    // must show them.
    Settings loaded;
    LoadSettings(loaded, file, section, "/opt/fretboardsmith/");
    EXPECT_EQ(loaded, context.settings);
    OptionsWindow again(context);
    EXPECT_TRUE(again.moreChordTypesBox->isChecked());
    EXPECT_TRUE(again.guitaristNamesBox->isChecked());
    EXPECT_EQ(again.tuningBox->currentText(), QStringLiteral("C G D G B D"));
    EXPECT_EQ(again.capoBox->value(), 5);

    // A named tuning is kept by its name; back at every default, the keys leave the file.
    options->tuningBox->textActivated(QStringLiteral("Drop D"));
    EXPECT_EQ(context.settings.Tuning, "drop-d");
    options->tuningBox->textActivated(QStringLiteral("Standard"));
    options->capoBox->setValue(0);
    options->moreChordTypesBox->click();
    options->guitaristNamesBox->click();
    // With every value back at its default, the saved file matches the first-run file again and
    // the chord is on standard strings.
    ASSERT_EQ(SaveSettings(context.settings, file, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), FirstRunSettingsFile("/opt/fretboardsmith/"));
    EXPECT_TRUE(context.chord.Strings.isStandard());
}

TEST_F(Options, TheSizeIsStoredOnlyAwayFrom100Percent) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder / "FS.INI";
    constexpr std::string_view section = "Fretboardsmith 3.2";
    context.settings.MostRecentPath = "/opt/fretboardsmith/";
    auto options = open();
    int changes = 0;
    QObject::connect(options.get(), &OptionsWindow::sizeChanged, [&] { ++changes; });
    EXPECT_EQ(options->sizeBox->currentText(), QStringLiteral("100 %"));
    // Acts like a user's pick: setting the index does not emit activated, so the signal is emitted
    // by hand.
    const auto choose = [&](const char* text) {
        const int index = options->sizeBox->findText(QString::fromLatin1(text));
        options->sizeBox->setCurrentIndex(index);
        emit options->sizeBox->activated(index);
    };

    // 150 % is written as Size=150, and a newly built window reads it back.
    choose("150 %");
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(SaveSettings(context.settings, file, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), FirstRunSettingsFile("/opt/fretboardsmith/") + "Size=150\n");
    EXPECT_EQ(OptionsWindow(context).sizeBox->currentText(), QStringLiteral("150 %"));

    // Picking the current size again emits no sizeChanged, so the count reaches 2 only with the
    // return to 100 %, which also removes the key.
    choose("150 %"); // no change
    choose("100 %");
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(SaveSettings(context.settings, file, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), FirstRunSettingsFile("/opt/fretboardsmith/"));
}

TEST_F(Options, ATypedTuningThatIsNoTuningIsRefusedWithItsReason) {
    // The stored tuning is lower case; the box shows it in capitals.
    context.settings.Tuning = "dadgad";
    auto options = open();
    const struct {
        const char* typed;
        const char* reason;
    } cases[] = {
        {"D A D G A", "a tuning needs six note names, one for each string from the lowest to the "
                      "highest; \"D A D G A\" has 5"},
        {"D A D G A H", "\"H\" is not a note name (a letter A to G, then # or b if the note is "
                        "sharp or flat)"},
    };
    // Each bad entry must show one warning that gives its reason, keep the stored tuning, and put
    // the box text back.
    for (const auto& c : cases) {
        responder.shown.clear();
        options->tuningBox->lineEdit()->setText(QString::fromLatin1(c.typed));
        emit options->tuningBox->lineEdit()->editingFinished();
        ASSERT_EQ(responder.shown.size(), 1);
        EXPECT_EQ(responder.shown[0].text, QStringLiteral("The tuning stays as it was:\n\n") +
                                               QString::fromLatin1(c.reason) + QLatin1Char('.'));
        EXPECT_EQ(responder.shown[0].style, MessageIcon::Warning);
        EXPECT_EQ(context.settings.Tuning, "dadgad");
        EXPECT_EQ(options->tuningBox->currentText(), QStringLiteral("DADGAD"));
    }
}

} // namespace
} // namespace fbs::test
