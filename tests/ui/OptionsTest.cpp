#include "render/Twips.h"
#include "tests/support/RecordingSurface.h"
#include "tests/ui/ViewerFixture.h"
#include "ui/shell/ViewerLook.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/Screen.h"
#include "ui/windows/OptionsWindow.h"

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace fbs::test {
namespace {

using B = ChordViewer::Button;

// A MIDI output that notes, for every word the viewer sends (it silences the strings each time
// it draws a fingering), whether the hourglass was showing.
class PointerWatchingMidiOut final : public MidiOut {
public:
    int open() override { return midi_result::kNoError; }
    void shortMessage(std::uint32_t) override {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        hourglassAtSend.push_back(cursor && cursor->shape() == Qt::WaitCursor);
    }
    void close() override {}
    std::string errorText(int) const override { return {}; }

    std::vector<bool> hourglassAtSend;
};

QImage shown(const QLabel* holder) {
    return holder->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage comparable(const QImage& picture) {
    return picture.convertToFormat(QImage::Format_ARGB32);
}

class Options : public ViewerFixture {
protected:
    void SetUp() override {
        ViewerFixture::SetUp();
        auto watcher = std::make_unique<PointerWatchingMidiOut>();
        drawing = watcher.get();
        context.playback.output = std::move(watcher);
    }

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

    QStringList calls;
    PointerWatchingMidiOut* drawing = nullptr;
};

TEST_F(Options, OpeningShowsTheSettingsAndChangesNothing) {
    struct Case {
        int toolbar, tips, skip, wood, strings, fingering;
        std::array<bool, 3> ticked; // check boxes 0-2
        std::array<int, 3> chosen;  // wood, strings, fingering options
    };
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
        const Settings before = s;
        RecordingSurface board;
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
        checkBox->click();
        EXPECT_EQ(context.settings.*box.setting, 1) << box.caption;
        QTest::keyClick(checkBox, Qt::Key_Space);
        EXPECT_EQ(context.settings.*box.setting, 0) << box.caption;
    }
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(Options, WoodAndStringsRedrawTheBoardUnderTheShownChord) {
    choose(4, 1);
    const QString chordMarks = marks();
    const auto options = open();
    RecordingSurface board;
    viewer->board->setObserver(&board);

    QTest::mouseClick(options->fingerboardChoices[1], Qt::LeftButton);
    options->stringsChoices[1]->click();

    EXPECT_EQ(context.settings.Wood, 1);
    EXPECT_EQ(context.settings.Strings, 1);
    QColor lastWood;
    int stringLines = 0;
    for (const auto& call : board.calls) {
        if (call.op == QLatin1String("Box"))
            lastWood = call.color;
        else if (call.x1 == call.x2 && call.color == QColor(128, 128, 128))
            ++stringLines;
    }
    EXPECT_EQ(lastWood, QColor(64, 0, 0));
    EXPECT_EQ(stringLines, 6 + 12); // the wood redraw, then the twelve strings
    EXPECT_EQ(marks(), chordMarks);
    viewer->board->setObserver(nullptr);
}

TEST_F(Options, ClickingTheChosenFingeringDoesNothing) {
    choose(4, 1);
    drawing->hourglassAtSend.clear();
    const QImage disabledHand = context.pictures.viewerButtonsDisabled[5];
    const auto options = open();

    QTest::mouseClick(options->fingeringChoices[0], Qt::LeftButton);

    EXPECT_EQ(context.settings.Fingering, 0);
    EXPECT_TRUE(drawing->hourglassAtSend.empty()); // no redraw, so nothing silenced
    EXPECT_EQ(context.pictures.viewerButtonsDisabled[5], disabledHand);
}

TEST_F(Options, SwitchingHandsMirrorsTheDisabledHandAndSwapsTheHandedPictures) {
    const QImage rightHand = context.pictures.viewerButtonsDisabled[5];
    const QImage mirrored = rightHand.mirrored(true, false);
    ASSERT_NE(comparable(rightHand), comparable(mirrored)); // the hand is not symmetric
    const auto options = open();

    options->fingeringChoices[1]->click();

    EXPECT_EQ(context.settings.Fingering, 1);
    EXPECT_EQ(comparable(context.pictures.viewerButtonsDisabled[5]), comparable(mirrored));
    EXPECT_EQ(comparable(context.pictures.viewerButtonsDisabled[5]).pixel(31, 10),
              comparable(rightHand).pixel(0, 10));
    EXPECT_EQ(shown(viewer->buttonPictures[B::Play]), comparable(mirrored)); // no chord yet
    EXPECT_EQ(shown(viewer->buttonPictures[B::ChordMenu]),
              comparable(context.pictures.chordMenuPictures[1]));
    EXPECT_LT(viewer->toolbar->x(), viewer->scaleStrip->x());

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

    std::reverse(rightMarks.begin(), rightMarks.end());
    EXPECT_EQ(marks(), rightMarks);
    EXPECT_EQ(shown(viewer->buttonPictures[B::Play]), comparable(context.pictures.playPictures[1]));
    ASSERT_FALSE(drawing->hourglassAtSend.empty());
    EXPECT_EQ(std::count(drawing->hourglassAtSend.begin(), drawing->hourglassAtSend.end(), false),
              0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Options, TheLetterCClicksEitherButton) {
    const auto options = open();
    EXPECT_EQ(options->colorsButton->text(), QStringLiteral("Co&lors..."));
    QString opened;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = modal->windowTitle();
        modal->close();
    });
    QTest::keyClick(options->colorsButton, Qt::Key_C);
    EXPECT_EQ(opened, QStringLiteral("Palette"));
    EXPECT_TRUE(options->isVisible());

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
        options->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(options.get()));
        // An access key shows its button pressed before it clicks; a window that the click
        // opens is noted and closed again.
        QString opened;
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
        EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty() || !options->isVisible(); }))
            << "Alt+" << char(c.key) << " clicked nothing";
        EXPECT_EQ(opened, QLatin1String(c.opened)) << "Alt+" << char(c.key);
        EXPECT_EQ(options->isVisible(), c.staysOpen) << "Alt+" << char(c.key);
    }
}

} // namespace
} // namespace fbs::test
