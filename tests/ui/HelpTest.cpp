/*
 * Drives the help system of the running program: F1 in each window and in running modal windows,
 * the Help Topics command, toolbar history, search, the saved window placement and whether every
 * topic's text can be read on a light and a dark palette. The HelpTest fixture starts the main
 * window with settings written first and points context.help at the help folder fixed at build
 * time. shownTopic and clickInHelp read and drive whatever help window is up. The plain tests call
 * FindHelpTopics, ReadHelpTopics and HelpWindow directly, and lightnessGap with darkPalette
 * supplies the colour measure the readability test asserts.
 */
#include "tests/support/SilentCapture.h"
#include "tests/ui/ProgramFixture.h"
#include "ui/shell/HelpSearch.h"
#include "ui/shell/HelpWindow.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordNamerWindow.h"
#include "ui/windows/ChordPropertiesWindow.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/DiagnosticsWindow.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/MajorScalesWindow.h"
#include "ui/windows/OptionsWindow.h"
#include "ui/windows/PaletteWindow.h"
#include "ui/windows/PrintWindow.h"
#include "ui/windows/TitlePrompt.h"
#include "ui/windows/TunerWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

namespace fbs {
namespace {

class HelpTest : public test::ProgramFixture {
protected:
    void SetUp() override {
        // Written before start() so that the program starts with this setting in place.
        writeSettings("Skip Opening Help Reminder=1\n");
        window = start();
        ASSERT_NE(window, nullptr);
        // The folder is set after start(), so every topic a test asks for is read from the shipped
        // help files.
        context.help.setHelpFolder(QStringLiteral(FBS_HELP_DIR));
    }

    // Gives "none" while help is closed, so no help window is asked for and a failed comparison
    // names what was shown.
    QString shownTopic() const {
        return context.help.isShown() ? context.help.window()->shownTopic()
                                      : QStringLiteral("none");
    }

    // Dereferences the help window, so it may only be used once help has been shown.
    HelpWindow& helpWindow() const { return *context.help.window(); }

    // Clicks a button of the help window's toolbar as the platform would deliver the click, so
    // that a window blocked by a modal window never sees it.
    void clickInHelp(QAction* button) const {
        // The click goes to the help window's QWindow at the button's centre, mapped into the help
        // window's coordinates, rather than straight to the widget.
        const QWidget* face = helpWindow().findChild<QToolBar*>()->widgetForAction(button);
        QTest::mouseClick(helpWindow().windowHandle(), Qt::LeftButton, {},
                          face->mapTo(&helpWindow(), face->rect().center()));
    }

    // Owns the main window; the windows the tests create with it as parent go with it.
    std::unique_ptr<MainWindow> window;
};

// One row per window: a label for the trace, a factory that opens or finds the widget F1 is
// pressed in, and the topic file expected.
struct WindowTopic {
    const char* window;
    std::function<QWidget*()> open;
    const char* topic;
};

// Parts of the main window (viewer, its frame, a control inside the chord list) must give their
// part's topic, not the main window's. A plain dialog with no topic of its own falls back to
// index.html.
TEST_F(HelpTest, F1InEachWindowOpensItsTopic) {
    MainWindow& main = *window;
    PrintSession session;
    QString printTitle;
    // Outlives the main window, which keeps the Listen window till the end.
    static test::SilentCapture silence;
    const WindowTopic cases[] = {
        {"main window", [&] { return &main; }, "topic110.html"},
        {"viewer", [&] { return main.viewer(); }, "topic120.html"},
        {"viewer's frame in the main window", [&] { return main.viewer()->parentWidget(); },
         "topic120.html"},
        {"chord menu", [&] { return main.viewer()->chordMenu(); }, "topic130.html"},
        {"chord list", [&] { return main.chordList(); }, "topic140.html"},
        {"a control of the chord list",
         [&] { return main.chordList()->findChildren<QWidget*>().value(0); }, "topic140.html"},
        {"major scales", [&] { return new MajorScalesWindow(&main); }, "topic150.html"},
        {"chord properties", [&] { return new ChordPropertiesWindow(context, &main); },
         "topic160.html"},
        {"tuner", [&] { return new TunerWindow(context, &main); }, "topic170.html"},
        {"volume and diagnostics", [&] { return new DiagnosticsWindow(context, &main); },
         "topic180.html"},
        {"print", [&] { return new PrintWindow(context, session, PrintDocument{}, &main); },
         "topic190.html"},
        {"title prompt", [&] { return new TitlePrompt(printTitle, &main); }, "topic200.html"},
        {"options", [&] { return new OptionsWindow(context, &main); }, "topic210.html"},
        {"palette", [&] { return new PaletteWindow(context, &main); }, "topic220.html"},
        {"about", [&] { return new AboutWindow(context, &main); }, "topic230.html"},
        {"name a chord", [&] { return new ChordNamerWindow(context, TuningAndCapo{}, &main); },
         "topic240.html"},
        {"listen", [&] { return new ListenWindow(context, silence, &main); }, "topic250.html"},
        {"a window without a topic of its own", [&] { return new QDialog(&main); }, "index.html"},
    };
    for (const WindowTopic& each : cases) {
        SCOPED_TRACE(each.window);
        // Help is closed first, so a topic left from the previous case cannot make this one pass.
        context.help.CloseHelp();
        QWidget* shown = each.open();
        ASSERT_NE(shown, nullptr);
        // The widget's top-level window is shown, so a key can reach a widget that lives inside
        // the main window.
        shown->window()->show();

        QTest::keyClick(shown, Qt::Key_F1);

        EXPECT_EQ(shownTopic().toStdString(), each.topic);
        // Only separate windows are hidden again; embedded widgets and the main window itself must
        // stay up for the next cases.
        if (shown->isWindow() && shown != window.get())
            shown->hide();
    }
}

// open starts the action that runs a modal window; the call returns only once that window's own
// loop has ended.
struct ModalTopic {
    const char* window;
    std::function<void()> open;
    const char* topic;
};

// The modal windows run as the user opens them, their own event loop running: help asked for
// in one must show its topic and answer clicks while everything but that window is blocked.
TEST_F(HelpTest, F1InARunningModalWindowOpensItsTopicAndHelpTakesClicks) {
    // Modal windows run through exec(), so each one spins its own event loop, as it does when the
    // user opens it.
    context.runModal = [](QDialog& shown) { return shown.exec(); };
    ChordViewer& viewer = *window->viewer();
    const ModalTopic cases[] = {
        {"chord menu",
         [&] { QTest::mouseClick(viewer.buttons[ChordViewer::ChordMenu], Qt::LeftButton); },
         "topic130.html"},
        {"chord properties",
         [&] { QTest::mouseClick(viewer.buttons[ChordViewer::ChordProperties], Qt::LeftButton); },
         "topic160.html"},
        {"print", [&] { test::MenuItem(*window, QStringLiteral("&Print..."))->trigger(); },
         "topic190.html"},
        {"options", [&] { test::MenuItem(*window, QStringLiteral("&Options..."))->trigger(); },
         "topic210.html"},
        {"name a chord",
         [&] { test::MenuItem(*window, QStringLiteral("&Name a Chord..."))->trigger(); },
         "topic240.html"},
    };
    for (const ModalTopic& each : cases) {
        SCOPED_TRACE(each.window);
        context.help.CloseHelp();
        bool ran = false;
        QString topicOnF1;
        QString topicOnIndex;
        // Queued before open(), this runs inside the modal window's loop, where activeModalWidget
        // is that window. F1 and the Index click go in through the platform, where modal blocking
        // applies. Closing the modal window ends exec(), so open() returns. If no modal window is
        // up, ran stays false and the assertion below fails.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ran = true;
            QTest::keyClick(modal->windowHandle(), Qt::Key_F1);
            topicOnF1 = shownTopic();
            if (context.help.isShown()) {
                clickInHelp(helpWindow().index);
                topicOnIndex = shownTopic();
            }
            modal->close();
        });

        each.open();

        ASSERT_TRUE(ran) << "no modal window ran";
        EXPECT_EQ(topicOnF1.toStdString(), each.topic);
        // The Index button must answer in the help window while the modal window still blocks the
        // rest, so its topic appears.
        EXPECT_EQ(topicOnIndex.toStdString(), "topic900.html");
    }
}

// Help Topics on a minimised help window must restore it, not merely keep it shown.
TEST_F(HelpTest, HelpTopicsBringsBackAMinimisedHelpWindow) {
    window->HelpTopics();
    helpWindow().showMinimized();
    ASSERT_TRUE(helpWindow().isMinimized());

    window->HelpTopics();

    EXPECT_FALSE(helpWindow().isMinimized());
    EXPECT_TRUE(helpWindow().isVisible());
}

// With the main window active, a second Help Topics must make the help window the active one
// again.
TEST_F(HelpTest, HelpTopicsBringsTheHelpWindowBeforeTheMainWindow) {
    window->HelpTopics();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    window->HelpTopics();

    EXPECT_TRUE(QTest::qWaitForWindowActive(&helpWindow()));
}

// The geometry is read back after setGeometry, since a window manager may adjust it; reopening in
// the same run must give exactly that rectangle.
TEST_F(HelpTest, EscapeClosesTheHelpWindowAndItReopensWhereItWas) {
    window->HelpTopics();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&helpWindow()));
    helpWindow().setGeometry(40, 50, 500, 400);
    const QRect placed = helpWindow().geometry();

    QTest::keyClick(helpWindow().browser, Qt::Key_Escape);
    EXPECT_FALSE(context.help.isShown());

    window->HelpTopics();
    EXPECT_EQ(helpWindow().geometry(), placed);
}

// First half: a window opened twice and closed where it first appeared writes no "Help Window"
// entry to FS.INI. Second half: a moved window's placement is read by a new Help that shares the
// settings file, as a later run would.
TEST_F(HelpTest, TheNextRunOpensHelpWhereTheUserLeftIt) {
    window->HelpTopics();
    window->HelpTopics();
    context.help.CloseHelp();
    EXPECT_EQ(test::ReadWholeFile(folder / "FS.INI").find("Help Window"), std::string::npos)
        << "a window left where it opened is no setting";

    window->HelpTopics();
    helpWindow().setGeometry(40, 50, 500, 400);
    const QRect placed = helpWindow().geometry();
    context.help.CloseHelp();
    Help nextRun(QStringLiteral(FBS_HELP_DIR));
    nextRun.setPlacementFile(context.folders.settingsFile);
    nextRun.ShowHelpTopics();

    EXPECT_EQ(nextRun.window()->geometry(), placed);
}

// History holds topics 110 then 120, so Forward starts disabled. Alt+Left in the browser goes
// back, and Alt+Right works from the search field too. Index leads to topic900.html and Contents
// to index.html.
TEST_F(HelpTest, BackAndForwardWalkTheTopicsSeen) {
    context.help.ShowHelpContext(110);
    context.help.ShowHelpContext(120);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&helpWindow()));
    EXPECT_FALSE(helpWindow().forward->isEnabled());

    QTest::keyClick(helpWindow().browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownTopic(), QStringLiteral("topic110.html"));
    QTest::keyClick(helpWindow().searchField, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shownTopic(), QStringLiteral("topic120.html"));
    helpWindow().back->trigger();
    EXPECT_EQ(shownTopic(), QStringLiteral("topic110.html"));
    helpWindow().index->trigger();
    EXPECT_EQ(shownTopic(), QStringLiteral("topic900.html"));
    helpWindow().contents->trigger();
    EXPECT_EQ(shownTopic(), QStringLiteral("index.html"));
}

// Typing fills the found list as keys arrive; clicking its first row must open a real topic whose
// text holds the word, in any case.
TEST_F(HelpTest, SearchListsTheTopicsHoldingTheWordsAndOpensThem) {
    window->HelpTopics();
    QTest::keyClicks(helpWindow().searchField, QStringLiteral("barre"));
    QStringList titles;
    for (int row = 0; row < helpWindow().found->count(); ++row)
        titles.append(helpWindow().found->item(row)->text());
    ASSERT_FALSE(titles.isEmpty());

    QListWidget& found = *helpWindow().found;
    QTest::mouseClick(found.viewport(), Qt::LeftButton, {},
                      found.visualItemRect(found.item(0)).center());

    EXPECT_NE(shownTopic(), QStringLiteral("index.html"));
    EXPECT_TRUE(
        helpWindow().browser->toPlainText().contains(QStringLiteral("barre"), Qt::CaseInsensitive));
}

// Only constructing the About window, without showing it, already leaves help closed.
TEST_F(HelpTest, OpeningAboutClosesHelp) {
    window->HelpTopics();
    AboutWindow about(context, window.get());
    EXPECT_FALSE(context.help.isShown());
}

// "OPEN strings" shows words match in any case and all must be present. "chord" puts topic300,
// with the word in its title, before topic100, where it only appears within "Chords" in the text.
// "capo, fret" shows a comma separates words and "fret" is found within "fretboard". Empty words
// find nothing.
TEST(HelpSearch, FindsTheTopicsHoldingEveryWordTitlesFirst) {
    const QList<HelpTopic> topics = {
        {"topic100.html", "Overview", "Chords and the fretboard. A capo moves them."},
        {"topic300.html", "Reading a chord diagram", "Fingers and open strings."},
        {"topic370.html", "Tuning", "Open strings against the reference tone."},
    };
    struct Case {
        const char* words;
        QStringList files;
    } cases[] = {
        {"", {}},
        {"OPEN strings", {"topic300.html", "topic370.html"}},
        {"chord", {"topic300.html", "topic100.html"}},
        {"capo, fret", {"topic100.html"}},
        {"banjo", {}},
    };
    for (const Case& each : cases) {
        QStringList files;
        for (const HelpTopic& topic : FindHelpTopics(topics, QString::fromUtf8(each.words)))
            files.append(topic.file);
        EXPECT_EQ(files, each.files) << each.words;
    }
}

// At least 28 topics are read, index.html comes first, and none has an empty title.
TEST(HelpSearch, ReadsEveryShippedTopicWithItsTitle) {
    const QList<HelpTopic> topics = ReadHelpTopics(QStringLiteral(FBS_HELP_DIR));
    ASSERT_GE(topics.size(), 28);
    EXPECT_EQ(topics.first().file, QStringLiteral("index.html"));
    for (const HelpTopic& topic : topics)
        EXPECT_FALSE(topic.title.isEmpty()) << topic.file.toStdString();
}

// A text can be read when its colour and what it stands on differ clearly in lightness.
int lightnessGap(const QTextBlock& block, const QTextFragment& fragment, const QPalette& palette) {
    const QTextCharFormat text = fragment.charFormat();
    // Text with no brush of its own is drawn in the palette's Text colour.
    QColor ink = text.foreground().style() == Qt::NoBrush ? palette.color(QPalette::Text)
                                                          : text.foreground().color();
    // A link with no colour of its own takes the palette's Link colour, so the measure follows the
    // desktop.
    if (text.isAnchor() && text.foreground().style() == Qt::NoBrush)
        ink = palette.color(QPalette::Link);
    // The ground is chosen from the outside in: Base, then a table cell's background, then the
    // block's, then the text's own. The innermost one set wins.
    QColor paper = palette.color(QPalette::Base);
    QTextCursor at(block);
    if (const QTextTable* table = at.currentTable();
        table && table->cellAt(at).format().background().style() != Qt::NoBrush)
        paper = table->cellAt(at).format().background().color();
    if (block.blockFormat().background().style() != Qt::NoBrush)
        paper = block.blockFormat().background().color();
    if (text.background().style() != Qt::NoBrush)
        paper = text.background().color();
    // QColor lightness runs from 0 to 255. For example, white text (255) on the dark Base of grey
    // 35 gives 220.
    return std::abs(ink.lightness() - paper.lightness());
}

QPalette darkPalette() {
    // The two-colour constructor builds the palette from a 53 grey button and window; the roles
    // below are then set over it.
    QPalette dark(QColor(53, 53, 53), QColor(53, 53, 53));
    for (const auto& [role, color] : {std::pair{QPalette::Base, QColor(35, 35, 35)},
                                      {QPalette::Text, QColor(Qt::white)},
                                      {QPalette::WindowText, QColor(Qt::white)},
                                      {QPalette::AlternateBase, QColor(60, 60, 60)},
                                      {QPalette::Link, QColor(110, 170, 255)},
                                      {QPalette::PlaceholderText, QColor(160, 160, 160)}})
        dark.setColor(role, color);
    return dark;
}

TEST(HelpColors, EveryTextOfEveryTopicCanBeReadOnALightAndADarkDesktop) {
    // The palette in force is kept so that it can be put back at the end, since setPalette changes
    // it for the whole application.
    const QPalette running = QApplication::palette();
    const QPalette light = QApplication::style()->standardPalette();
    for (const QPalette& palette : {light, darkPalette()}) {
        // Links take the desktop's colour for them, as the topics are read.
        QApplication::setPalette(palette);
        HelpWindow help(QStringLiteral(FBS_HELP_DIR));
        for (const HelpTopic& topic : ReadHelpTopics(QStringLiteral(FBS_HELP_DIR))) {
            SCOPED_TRACE(topic.file.toStdString());
            help.showTopic(topic.file);
            const QTextDocument* document = help.browser->document();
            for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
                for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                    // Whitespace-only fragments are skipped; nothing visible in them needs
                    // contrast.
                    if (fragment.fragment().text().trimmed().isEmpty())
                        continue;
                    // A gap of at least 80 out of 255 is required of each piece of visible text,
                    // in every block of every topic.
                    EXPECT_GE(lightnessGap(block, fragment.fragment(), palette), 80)
                        << fragment.fragment().text().toStdString();
                }
            }
        }
    }
    // On a light desktop the headings keep the colour they are written in.
    QApplication::setPalette(light);
    HelpWindow help(QStringLiteral(FBS_HELP_DIR));
    help.showTopic(QStringLiteral("topic100.html"));
    // Block 1 of topic100 is taken as the heading whose written colour must survive the light
    // palette.
    const QTextBlock heading = help.browser->document()->findBlockByNumber(1);
    EXPECT_EQ(heading.charFormat().foreground().color(), QColor(0x1f, 0x3f, 0x6f))
        << heading.text().toStdString();
    // Restores the palette saved at the start, so that later tests run under it.
    QApplication::setPalette(running);
}

} // namespace
} // namespace fbs
