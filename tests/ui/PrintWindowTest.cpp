/*
 * Tests the Print window against a scripted printer, file dialog and message responder. It covers
 * how the window's controls open from the settings, how they change one another, and what each
 * Print, Setup or Close shows and prints. The fixture moves a ScriptedPrinter into the session and
 * a ScriptedFileDialog into the context, keeping raw pointers to read what they recorded.
 * `messages` answers message boxes from its queue and records each one shown. Modal dialogs are
 * answered by QTimer::singleShot(0) callbacks queued before the click, which run inside the
 * dialog's own event loop. The CUPS fixture swaps in the real system printer on a queue it
 * creates.
 */
#include "ui/windows/PrintWindow.h"

#include "render/Pages.h"
#include "render/Twips.h"
#include "tests/support/CupsFixtures.h"
#include "tests/support/PrintFixtures.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/ScriptedPrinter.h"
#include "tests/support/ScriptedResponder.h"
#include "ui/shell/ProgramContext.h"
#include "ui/windows/TitlePrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fbs::test {
namespace {

// Every text below is compared exactly with what the window shows, spacing and line breaks
// included.
const QString Caption = QStringLiteral("Fretboardsmith");
const QString AbortQuestion = QStringLiteral(
    "This document has not been saved and therefore has no filename associated with it.  If "
    "you would like a filename to appear at the top of each page of chords, abort the print "
    "operation and save the document.\n\nDo you want to abort?");
const QString NoPrinterQuestion =
    QStringLiteral("There is no printer on this computer, so Print saves the pages in a PDF "
                   "file.\n\nDo you want to choose the file now?");
const QString ClosingMessage =
    QStringLiteral("It may take a few seconds for printing to begin, however, you may now "
                   "continue your Fretboardsmith session.");

class PrintWindow : public testing::Test {
protected:
    // printer and files stay valid for the whole test because session and context, which own the
    // objects, are fixture members too. The file name "Untitled" makes the document count as
    // unsaved, so Print asks AbortQuestion for each copy until a test sets a path.
    PrintWindow() {
        context.document.fileName = QStringLiteral("Untitled");
        auto scripted = std::make_unique<ScriptedPrinter>();
        printer = scripted.get();
        session.printer = std::move(scripted);
        auto dialog = std::make_unique<ScriptedFileDialog>();
        files = dialog.get();
        context.fileDialog = std::move(dialog);
    }

    // Each call builds a new window over the same context and session, so choices stored there
    // carry over to the next window opened. The default is three chart entries titled "Untitled".
    std::unique_ptr<fbs::PrintWindow> open(std::vector<std::string> entries = ChartEntries(3),
                                           const QString& fileTitle = QStringLiteral("Untitled")) {
        return std::make_unique<fbs::PrintWindow>(context, session,
                                                  PrintDocument{std::move(entries), fileTitle});
    }

    QStringList shownTexts() const {
        QStringList texts;
        for (const MessageRequest& request : messages.shown)
            texts.append(request.text);
        return texts;
    }

    ProgramContext context;
    PrintSession session;
    ScriptedPrinter* printer = nullptr;
    ScriptedFileDialog* files = nullptr;
    ScriptedResponder messages;
};

TEST_F(PrintWindow, OpensOnTheDocumentWithTheStoredFingeringAndIntensity) {
    // Fingering 1 must check the second fingering option. The chord intensity (3), not the
    // manuscript one (2), sets the bar, because the current document is a chord chart.
    context.settings.Fingering = 1;
    context.settings.ChordPrintIntensity = 3;
    context.settings.ManuscriptPrintIntensity = 2;
    const auto window = open();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print"));
    EXPECT_EQ(window->documentGroup->title(), QStringLiteral("Document"));
    EXPECT_EQ(window->documentChoices[0]->text(), QStringLiteral("Current .gcc Document >"));
    EXPECT_TRUE(window->documentChoices[0]->isChecked());
    EXPECT_EQ(window->fileNameLabel->text(), QStringLiteral("Untitled"));
    // Both measure bars, their captions and their values stay disabled and at 1 while a chord
    // chart is chosen.
    for (std::size_t i : {0, 1}) {
        EXPECT_FALSE(window->scrollBars[i]->isEnabled());
        EXPECT_FALSE(window->scrollBarCaptions[i]->isEnabled());
        EXPECT_FALSE(window->scrollBarValues[i]->isEnabled());
        EXPECT_EQ(window->scrollBars[i]->value(), 1);
    }
    EXPECT_EQ(window->scrollBarCaptions[0]->text(), QStringLiteral("Measures Per Staff ( 1 - 8 )"));
    EXPECT_EQ(window->scrollBars[fbs::PrintWindow::Intensity]->value(), 3);
    EXPECT_EQ(window->scrollBarValues[fbs::PrintWindow::Intensity]->text(), QStringLiteral("3"));
    EXPECT_EQ(window->scrollBars[fbs::PrintWindow::Copies]->maximum(), 10);
    EXPECT_EQ(window->copies(), 1);
    EXPECT_TRUE(window->fingeringChoices[1]->isChecked());
    EXPECT_EQ(window->fingering(), 1);
    EXPECT_TRUE(window->sideMarginChoices[0]->isChecked());
    // The first side-margin option gives 720 twips.
    EXPECT_EQ(window->sideMargin(), 720);
    EXPECT_EQ(window->setupButton->text(), QStringLiteral("&Setup..."));
    EXPECT_TRUE(window->printButton->isDefault());
}

TEST_F(PrintWindow, LongFileNamesAreCutFromTheRightWithoutADotBeforeTheDots) {
    // A 300-character name is far wider than the 5505-twip limit the label allows before "...".
    const QString longName = QString(300, QLatin1Char('w')) + QStringLiteral(".gcc");
    const auto first = open({}, longName);
    const QFontMetrics metrics = first->fileNameLabel->fontMetrics();
    const QString shown = first->fileNameLabel->text();
    ASSERT_TRUE(shown.endsWith(QStringLiteral("...")));
    const QString kept = shown.chopped(3);
    EXPECT_TRUE(longName.startsWith(kept));
    // The kept part fits within 5505 twips, and one more character would not, so the cut is as
    // long as it can be.
    EXPECT_LE(twips(metrics.horizontalAdvance(kept)), 5505);
    EXPECT_GT(twips(metrics.horizontalAdvance(longName.left(kept.size() + 1))), 5505);

    // When the cut ends in a dot, the dot goes too. A dot is narrower than a "w", so find where
    // one has to stand to end the longest part that fits.
    const auto fittingLength = [&](const QString& text) {
        // Shortens the text one character at a time until the prefix fits within 5505 twips; it
        // returns 0 if nothing fits.
        qsizetype length = text.size();
        while (length > 0 && twips(metrics.horizontalAdvance(text.left(length))) > 5505)
            --length;
        return length;
    };
    // Looks for a dot position where the longest fitting prefix ends exactly on the dot (length
    // dot + 1). At that position the label must drop the dot as well as show "...". The first such
    // position is checked, then the loop stops.
    for (qsizetype dot = kept.size(); dot > 0; --dot) {
        const QString dotted =
            QString(dot, QLatin1Char('w')) + QStringLiteral(".") + QString(300, QLatin1Char('w'));
        if (fittingLength(dotted) != dot + 1)
            continue;
        EXPECT_EQ(open({}, dotted)->fileNameLabel->text(),
                  QString(dot, QLatin1Char('w')) + QStringLiteral("..."));
        break;
    }
    // A name that fits is shown whole, with no dots.
    EXPECT_EQ(open({}, QStringLiteral("songs.gcc"))->fileNameLabel->text(),
              QStringLiteral("songs.gcc"));
}

TEST_F(PrintWindow, MeasuresPerStaffSetsTheFirstStaffWhichThenMovesAlone) {
    const auto window = open();
    // Manuscript paper enables both measure bars.
    window->documentChoices[ManuscriptPaper]->click();
    for (std::size_t i : {0, 1}) {
        EXPECT_TRUE(window->scrollBars[i]->isEnabled());
        EXPECT_TRUE(window->scrollBarCaptions[i]->isEnabled());
    }
    // Setting measures per staff to 4 also moves the first staff's bar and its label to 4.
    window->scrollBars[fbs::PrintWindow::MeasuresPerStaff]->setValue(4);
    EXPECT_EQ(window->scrollBars[fbs::PrintWindow::MeasuresOnFirstStaff]->value(), 4);
    EXPECT_EQ(window->scrollBarValues[fbs::PrintWindow::MeasuresOnFirstStaff]->text(),
              QStringLiteral("4"));
    EXPECT_EQ(window->measuresOnFirstStaff(), 4);

    // Moving the first staff alone to 2 leaves measures per staff at 4.
    window->scrollBars[fbs::PrintWindow::MeasuresOnFirstStaff]->setValue(2);
    EXPECT_EQ(window->measuresOnFirstStaff(), 2);
    EXPECT_EQ(window->measuresPerStaff(), 4);
    EXPECT_EQ(window->scrollBarValues[fbs::PrintWindow::MeasuresPerStaff]->text(),
              QStringLiteral("4"));

    // A blank chord chart disables the measure controls again.
    window->documentChoices[BlankChordChart]->click();
    EXPECT_FALSE(window->scrollBars[fbs::PrintWindow::MeasuresPerStaff]->isEnabled());
    EXPECT_FALSE(window->scrollBarValues[fbs::PrintWindow::MeasuresOnFirstStaff]->isEnabled());
}

// The intensity bar writes ChordPrintIntensity while a chord kind is chosen and
// ManuscriptPrintIntensity while a staff kind is chosen. Each switch reloads the bar from the
// matching setting, so the two values never mix.
TEST_F(PrintWindow, IntensityBarWritesTheSettingOfTheChosenKindOfPage) {
    context.settings.ChordPrintIntensity = 1;
    context.settings.ManuscriptPrintIntensity = 2;
    const auto window = open();
    QScrollBar* bar = window->scrollBars[fbs::PrintWindow::Intensity];

    // Fingering has no meaning on a blank chart, so its group and options are disabled.
    window->documentChoices[BlankChordChart]->click();
    EXPECT_FALSE(window->fingeringGroup->isEnabled());
    EXPECT_FALSE(window->fingeringChoices[0]->isEnabled());
    bar->setValue(4);
    EXPECT_EQ(context.settings.ChordPrintIntensity, 4);

    window->documentChoices[TablaturePaper]->click();
    // Switching to tablature loads the manuscript value 2, leaving the chord value 4 alone.
    EXPECT_EQ(bar->value(), 2);
    EXPECT_EQ(window->scrollBarValues[fbs::PrintWindow::Intensity]->text(), QStringLiteral("2"));
    bar->setValue(5);
    EXPECT_EQ(context.settings.ManuscriptPrintIntensity, 5);
    EXPECT_EQ(context.settings.ChordPrintIntensity, 4);

    // Back on the document, the bar shows the chord value 4 written earlier.
    window->documentChoices[CurrentDocument]->click();
    EXPECT_EQ(bar->value(), 4);
    EXPECT_TRUE(window->fingeringGroup->isEnabled());
    EXPECT_TRUE(window->fingeringChoices[1]->isEnabled());
}

TEST_F(PrintWindow, SideMarginAndFingeringFollowTheirOptions) {
    const auto window = open();
    window->sideMarginChoices[1]->click();
    EXPECT_EQ(window->sideMargin(), 0);
    window->sideMarginChoices[0]->click();
    EXPECT_EQ(window->sideMargin(), 720);
    window->fingeringChoices[1]->click();
    EXPECT_EQ(window->fingering(), 1);
    // Unlike intensity, the fingering option does not write the setting.
    EXPECT_EQ(context.settings.Fingering, 0); // the window's choice, not the setting
}

// Each of the three copies asks AbortQuestion first, and every "No" prints that copy. All copies
// go into one job, named after the file title and finished once, and the closing message follows.
TEST_F(PrintWindow, UntitledDocumentAsksOncePerCopyAndPrintsEachCopyAnsweredNo) {
    const auto window = open();
    window->scrollBars[fbs::PrintWindow::Copies]->setValue(3);
    for (int i = 0; i < 3; ++i)
        messages.will(MessageAnswer::No);
    window->printButton->click();

    EXPECT_EQ(shownTexts(),
              (QStringList{AbortQuestion, AbortQuestion, AbortQuestion, ClosingMessage}));
    // The abort question is a Yes/No warning and the closing message is plain information, both
    // under the program's caption.
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Warning + MessageButtons::YesNo);
    EXPECT_EQ(messages.shown[0].caption, Caption);
    EXPECT_EQ(messages.shown[3].style, MessageIcon::Information);
    EXPECT_EQ(messages.shown[3].caption, Caption);
    EXPECT_EQ(printer->jobNames, QStringList{QStringLiteral("Untitled")});
    ASSERT_EQ(printer->record.pages.size(), 3U);
    EXPECT_EQ(printer->record.finishes, 1);
    // No file name on the page: the rule at line 4 stands in for it.
    for (const RecordingSurface::Call& call : printer->record.pages[0].calls)
        EXPECT_FALSE(call.text.startsWith(QStringLiteral("File: ")));
}

// The first "No" prints one copy and the "Yes" on the second question stops there. The job is
// still finished once, and the window closes without the closing message. show() is needed first,
// or isVisible would be false anyway.
TEST_F(PrintWindow, AbortingAnUntitledDocumentClosesTheWindowAfterTheCopiesSoFar) {
    const auto window = open();
    window->show();
    window->scrollBars[fbs::PrintWindow::Copies]->setValue(3);
    messages.will(MessageAnswer::No);
    messages.will(MessageAnswer::Yes);
    window->printButton->click();

    EXPECT_EQ(shownTexts(), (QStringList{AbortQuestion, AbortQuestion}));
    EXPECT_EQ(printer->record.pages.size(), 1U);
    EXPECT_EQ(printer->record.finishes, 1);
    EXPECT_FALSE(window->isVisible());
}

// Thirty entries make two pages, and two copies make four recorded pages. pages[2] is therefore
// page 1 of the second copy. The second side-margin option puts text at x = 0, and the second
// fingering option prints the left-handed heading.
TEST_F(PrintWindow, SavedDocumentPrintsItsFileNameWithTheWindowsChoices) {
    context.document.fileName = QStringLiteral("/home/player/songs.gcc");
    const auto window = open(ChartEntries(30), QStringLiteral("songs.gcc"));
    window->fingeringChoices[1]->click();
    window->sideMarginChoices[1]->click();
    window->scrollBars[fbs::PrintWindow::Copies]->setValue(2);
    window->printButton->click();

    EXPECT_EQ(shownTexts(), QStringList{ClosingMessage});
    EXPECT_EQ(printer->jobNames, QStringList{QStringLiteral("songs.gcc")});
    ASSERT_EQ(printer->record.pages.size(), 4U);
    const QList<RecordingSurface::Call>& calls = printer->record.pages[2].calls;
    // True when some Print call drew exactly `text` at (x, y).
    const auto printedAt = [&](int x, int y, const QString& text) {
        return std::any_of(calls.begin(), calls.end(), [&](const RecordingSurface::Call& call) {
            return call.op == QLatin1String("Print") && call.x1 == x && call.y1 == y &&
                   call.text == text;
        });
    };
    EXPECT_TRUE(printedAt(0, 720, QStringLiteral("File: songs.gcc")));
    EXPECT_TRUE(printedAt(0, 240, QStringLiteral("(Left-handed fingering)")));
    EXPECT_TRUE(printedAt(8640, 240, QStringLiteral("    Page 1 of 2")));
}

// Charts print as digits in character cells unless asked otherwise; chord-book diagrams, once
// chosen, print the same heading and stay chosen for the next opening. The choice is for the
// document only.
TEST_F(PrintWindow, ChartStyleChoosesChordBookDiagramsForTheDocument) {
    context.document.fileName = QStringLiteral("/home/player/songs.gcc");
    // Counts the recorded calls of one kind on a page.
    const auto countOf = [](const RecordingSurface& page, const QString& op) {
        return std::count_if(page.calls.begin(), page.calls.end(),
                             [&](const RecordingSurface::Call& call) { return call.op == op; });
    };
    // The classic style is chosen when the window first opens, and its pages draw no circles.
    auto window = open(ChartEntries(3), QStringLiteral("songs.gcc"));
    EXPECT_TRUE(window->chartStyleChoices[ClassicChart]->isChecked());
    window->printButton->click();
    ASSERT_EQ(printer->record.pages.size(), 1U);
    EXPECT_EQ(countOf(printer->record.pages[0], QStringLiteral("Circle")), 0);

    window->chartStyleChoices[ChordBookChart]->click();
    window->printButton->click();
    ASSERT_EQ(printer->record.pages.size(), 2U);
    const RecordingSurface& page = printer->record.pages[1];
    // Three open C shapes: three fingers and two open strings each.
    EXPECT_EQ(countOf(page, QStringLiteral("Circle")), 15);
    const auto printed = [&](const QString& text) {
        return std::any_of(page.calls.begin(), page.calls.end(),
                           [&](const RecordingSurface::Call& call) { return call.text == text; });
    };
    EXPECT_TRUE(printed(QStringLiteral("File: songs.gcc")));
    EXPECT_TRUE(printed(QStringLiteral("    Page 1 of 1")));

    // The chart-style choice survives a new window on the same session.
    window = open();
    EXPECT_TRUE(window->chartStyleChoices[ChordBookChart]->isChecked());
    window->documentChoices[BlankChordChart]->click();
    // A blank chart has no chart style, so its group is disabled.
    EXPECT_FALSE(window->chartStyleGroup->isEnabled());
}

TEST_F(PrintWindow, LandscapePrinterGetsTheMessageThenTheSetupDialogAndNothingPrints) {
    // Orientation 2 stands for landscape here: Print shows the warning, opens the printer setup
    // once and starts no job.
    printer->orientation = 2;
    const auto window = open();
    window->printButton->click();
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral(
                                "Please change your printer's orientation to \"Portrait\".")});
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Warning);
    EXPECT_EQ(printer->setupShown, 1);
    EXPECT_TRUE(printer->jobNames.isEmpty());
}

TEST_F(PrintWindow, DocumentWithoutChordsIsRefusedButBlankPagesStillPrint) {
    // With no entries, Print refuses the current document with a warning and starts no job.
    const auto window = open({});
    window->printButton->click();
    EXPECT_EQ(shownTexts(), QStringList{NoChordsToPrint});
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Warning);
    EXPECT_TRUE(printer->jobNames.isEmpty());

    window->documentChoices[BlankChordChart]->click();
    window->printButton->click();
    // A blank chart needs no entries, and its job is named after the page kind.
    EXPECT_EQ(printer->jobNames, QStringList{QStringLiteral("Blank Chord Chart")});
    EXPECT_EQ(printer->record.pages.size(), 1U);
}

// Staff pages ask for a heading before printing. The prompt opens with the previous session title
// selected, takes at most 75 characters and stores the trimmed answer back in the session.
TEST_F(PrintWindow, StaffPagesAskForTheTitleFirst) {
    session.PrintTitle = QStringLiteral("Old heading");
    const auto window = open();
    window->documentChoices[TablaturePaper]->click();
    window->scrollBars[fbs::PrintWindow::MeasuresPerStaff]->setValue(4);
    window->scrollBars[fbs::PrintWindow::MeasuresOnFirstStaff]->setValue(2);
    bool prompted = false;
    // The prompt is modal, so this callback runs inside its event loop once it is shown. It
    // accepts the prompt with a key press on OK.
    QTimer::singleShot(0, [&] {
        auto* prompt = qobject_cast<TitlePrompt*>(QApplication::activeModalWidget());
        ASSERT_NE(prompt, nullptr);
        prompted = true;
        EXPECT_EQ(prompt->windowTitle(), Caption);
        EXPECT_EQ(prompt->promptLabel->text(),
                  QStringLiteral("Enter a title or leave blank for no title..."));
        EXPECT_EQ(prompt->titleEdit->selectedText(), QStringLiteral("Old heading"));
        EXPECT_EQ(prompt->titleEdit->maxLength(), 75);
        prompt->titleEdit->setText(QStringLiteral("  Etude in E  "));
        QTest::keyClick(prompt->okButton, Qt::Key_O, Qt::ShiftModifier);
    });
    window->printButton->click();

    EXPECT_TRUE(prompted);
    EXPECT_EQ(session.PrintTitle, QStringLiteral("Etude in E"));
    EXPECT_EQ(shownTexts(), QStringList{ClosingMessage});
    EXPECT_EQ(printer->jobNames, QStringList{QStringLiteral("Tablature")});
    ASSERT_EQ(printer->record.pages.size(), 1U);
    int title = 0;
    int barlines = 0;
    for (const RecordingSurface::Call& call : printer->record.pages[0].calls) {
        // The title is centred on the page: the 720 margin plus half of a 10800-wide line gives
        // 6120. The ten-character "Etude in E" starts 10 * 72 = 720 before that, at 5400.
        title += call.op == QLatin1String("Print") && call.x1 == 720 + 5400 - 720 &&
                 call.y1 == 240 && call.text == QStringLiteral("Etude in E");
        barlines += call.op == QLatin1String("Line") && call.x1 == call.x2;
    }
    EXPECT_EQ(title, 1);
    // Ten staves each have an opening barline. The first staff holds 2 measures and the other nine
    // hold 4 each, for 48 vertical lines in all.
    EXPECT_EQ(barlines, 10 + 2 + 9 * 4); // opening barlines, then the measures
}

// With no printer, every Print asks for one PDF file, even for two copies. That file receives both
// copies.
TEST_F(PrintWindow, WithoutAPrinterEachPrintAsksForOnePdfFileAndLeavesTheDialogAsItWas) {
    printer->noPrinter = true;
    files->Filter = QStringLiteral("Guitar-Chord-Chart files (*.gcc)");
    files->DefaultExt = QStringLiteral("gcc");
    const auto window = open();
    window->documentChoices[BlankChordChart]->click();
    window->scrollBars[fbs::PrintWindow::Copies]->setValue(2);
    // The file dialog is asked once, with its own filter and extension replaced for the PDF
    // choice. The suggested name is the job name with ".pdf" added.
    files->will(QStringLiteral("/tmp/charts.pdf"));
    window->printButton->click();

    ASSERT_EQ(files->shown.size(), 1);
    EXPECT_TRUE(files->shown[0].save);
    EXPECT_EQ(files->shown[0].filter, QStringLiteral("PDF files (*.pdf)"));
    EXPECT_EQ(files->shown[0].defaultExt, QStringLiteral("pdf"));
    EXPECT_EQ(files->shown[0].fileName, QStringLiteral("Blank Chord Chart.pdf"));
    // The dialog's filter and default extension are restored after the PDF choice, so document
    // dialogs still offer .gcc files.
    EXPECT_EQ(files->Filter, QStringLiteral("Guitar-Chord-Chart files (*.gcc)"));
    EXPECT_EQ(files->DefaultExt, QStringLiteral("gcc"));
    EXPECT_EQ(printer->record.pages.size(), 2U);
    EXPECT_EQ(shownTexts(), QStringList{ClosingMessage});

    // Cancelling the file choice prints nothing and says nothing.
    window->printButton->click();
    // No answer is queued this time, so the dialog returns nothing. The page count and the one
    // message shown so far stay the same.
    EXPECT_EQ(files->shown.size(), 2);
    EXPECT_EQ(printer->record.pages.size(), 2U);
    EXPECT_EQ(messages.shown.size(), 1);
}

// The PDF file is chosen where the documents are: a recent folder that has gone gives way to
// the program's folder, as it does for them.
TEST_F(PrintWindow, ThePdfFileDialogStartsWhereTheDocumentDialogsDo) {
    const TemporaryFolder program;
    context.folders.programPath =
        QString::fromStdString(program.path().string()) + QLatin1Char('/');
    // The most recent folder points into a folder that does not exist.
    context.settings.MostRecentPath = (program.path() / "gone").string() + "/";
    printer->noPrinter = true;
    const auto window = open();
    window->documentChoices[BlankChordChart]->click();
    window->printButton->click();
    ASSERT_EQ(files->shown.size(), 1);
    EXPECT_EQ(files->shown[0].initDir.toStdString(), context.folders.programPath.toStdString());
}

// Setup without a printer: the answer to its question, the file chosen then, and the file the
// next Print writes.
struct NoPrinterSetupCase {
    MessageAnswer answer;
    std::optional<QString> chosen;
    QString written;
};

class SetupWithoutAPrinter : public PrintWindow,
                             public testing::WithParamInterface<NoPrinterSetupCase> {};

// Not an empty printer list: Setup says there is no printer and offers the PDF file. A file
// chosen there is what the next Print writes without asking again; the Print after asks.
TEST_P(SetupWithoutAPrinter, SaysSoAndOffersThePdfFileThatPrintWrites) {
    // A file dialog follows only a "Yes". Each case queues whatever it chose there, including
    // nothing.
    const NoPrinterSetupCase& c = GetParam();
    printer->noPrinter = true;
    const auto window = open();
    window->documentChoices[BlankChordChart]->click();
    messages.will(c.answer);
    const int offered = c.answer == MessageAnswer::Yes ? 1 : 0;
    if (offered != 0)
        files->will(c.chosen);
    window->setupButton->click();

    // Without a printer, Setup never opens the printer dialog and prints nothing.
    EXPECT_EQ(printer->setupShown, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, NoPrinterQuestion);
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Question + MessageButtons::YesNo);
    EXPECT_EQ(messages.shown[0].caption, Caption);
    ASSERT_EQ(files->shown.size(), offered);
    if (offered != 0) {
        EXPECT_TRUE(files->shown[0].save);
        EXPECT_EQ(files->shown[0].filter, QStringLiteral("PDF files (*.pdf)"));
        EXPECT_EQ(files->shown[0].fileName, QStringLiteral("Blank Chord Chart.pdf"));
    }
    EXPECT_TRUE(printer->jobNames.isEmpty()) << "Setup printed";

    // This answer is used only if Setup left no file. The Print then writes c.written, which is
    // either the file from Setup or "/tmp/asked.pdf".
    files->will(QStringLiteral("/tmp/asked.pdf"));
    window->printButton->click();
    EXPECT_EQ(printer->record.pdfPath, c.written);
    EXPECT_EQ(printer->record.pages.size(), 1U);
    const qsizetype asked = files->shown.size();
    // The Print asks once more unless Setup already chose a file; for example, Yes with no file
    // gives 1 + 1 = 2 dialogs.
    EXPECT_EQ(asked, offered + (c.chosen ? 0 : 1));
    files->will(QStringLiteral("/tmp/again.pdf"));
    window->printButton->click();
    // A file chosen in Setup serves one Print only, so the next Print asks again.
    EXPECT_EQ(files->shown.size(), asked + 1);
}

// The cases are Yes with a file chosen, Yes with the choice cancelled, and No.
const NoPrinterSetupCase noPrinterSetupCases[] = {
    {MessageAnswer::Yes, QStringLiteral("/tmp/chart.pdf"), QStringLiteral("/tmp/chart.pdf")},
    {MessageAnswer::Yes, std::nullopt, QStringLiteral("/tmp/asked.pdf")},
    {MessageAnswer::No, std::nullopt, QStringLiteral("/tmp/asked.pdf")},
};
INSTANTIATE_TEST_SUITE_P(Answers, SetupWithoutAPrinter, testing::ValuesIn(noPrinterSetupCases));

TEST_F(PrintWindow, PrinterThatCannotStartIsReportedInsteadOfTheClosingMessage) {
    // The scripted printer refuses from page 0, so the job fails at its start.
    printer->refuseFromPage = 0;
    const auto window = open();
    window->documentChoices[ManuscriptPaper]->click();
    // Manuscript paper asks for a title, which this callback accepts if the prompt appears.
    QTimer::singleShot(0, [] {
        if (auto* prompt = qobject_cast<TitlePrompt*>(QApplication::activeModalWidget()))
            prompt->okButton->click();
    });
    window->printButton->click();
    ASSERT_EQ(messages.shown.size(), 1);
    // The error names the scripted printer and replaces the closing message, so exactly one
    // message is shown.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Error printing to:\n\nRecorder\n\n"
                                                     "Error : 482 - Printer error"));
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Critical);
}

// A click and a key press on Setup both open the printer dialog, so it is shown twice with no
// message. A key press on Close hides the window.
TEST_F(PrintWindow, SetupOpensThePrinterDialogAndCloseClosesTheWindow) {
    const auto window = open();
    window->show();
    window->setupButton->click();
    QTest::keyClick(window->setupButton, Qt::Key_S);
    EXPECT_EQ(printer->setupShown, 2);
    EXPECT_TRUE(messages.shown.isEmpty());
    QTest::keyClick(window->closeButton, Qt::Key_C);
    EXPECT_FALSE(window->isVisible());
}

// The real printer on the private CUPS server, with a queue of the test's own that Setup can
// choose.
class PrintWindowOnCups : public PrintWindow {
protected:
    // The new queue copies the device of the "PDF" queue; `lpstat -v` prints "device for PDF:
    // <uri>", and the part after ": " is kept. `-E` enables the queue so that it accepts jobs.
    void SetUp() override {
        FBS_REQUIRE_CUPS();
        home_.emplace();
        session.printer = std::make_unique<QtSystemPrinter>();
        // Any device the server accepts: nothing may reach it.
        const std::optional<QString> devices =
            RunCupsTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), QStringLiteral("PDF")});
        ASSERT_TRUE(devices);
        const QString device = devices->section(QStringLiteral(": "), 1).trimmed();
        ASSERT_TRUE(RunCupsTool(
            QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queue, QStringLiteral("-v"), device, QStringLiteral("-E")}));
    }
    void TearDown() override {
        // The queue exists only if SetUp got past FBS_REQUIRE_CUPS, which is what home_ being set
        // shows.
        if (home_)
            RunCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue});
    }

    // Setup, answered by choosing `name` in the printer dialog, whose buttons are kept in
    // setupButtons.
    void chooseInSetup(fbs::PrintWindow& window, const QString& name) {
        // Runs inside the printer dialog's event loop. It records the button texts, picks the
        // queue in the combo box named "printers" and accepts.
        QTimer::singleShot(0, [this, name] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            for (const QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
                setupButtons.append(button->text());
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->findText(name));
            ASSERT_EQ(printers->currentText(), name);
            dialog->accept();
        });
        window.setupButton->click();
    }

    // The process id keeps the queue apart from those of other test processes on the same server.
    const QString queue = QStringLiteral("fbs-vanishing-%1").arg(::getpid());
    const QString job = QStringLiteral("fbs-vanished-%1-%2.gcc")
                            .arg(::getpid())
                            .arg(QDateTime::currentMSecsSinceEpoch());
    QStringList setupButtons;

    // Other tests print on the same server at the same time; only this queue's jobs are ours.
    std::optional<QString> jobsOnTheQueue() const {
        // Returns nullopt if lpstat fails, and an empty string when none of its lines belongs to
        // this queue.
        const std::optional<QString> jobs =
            RunCupsTool(QStringLiteral("lpstat"), {QStringLiteral("-o")});
        if (!jobs)
            return std::nullopt;
        QStringList ours;
        for (const QString& line : jobs->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Job lines begin with the queue name, a dash and the job number.
            if (line.startsWith(queue + QLatin1Char('-')))
                ours.append(line);
        }
        return ours.join(QLatin1Char('\n'));
    }

private:
    std::optional<CupsTestHome> home_;
};

// The queue that Setup chose is deleted before Print. The window must report it as gone, without
// falling back to a PDF file dialog or leaving any job or printed file behind.
TEST_F(PrintWindowOnCups, PrinterRemovedAfterSetupIsReportedAndNothingIsPrinted) {
    context.document.fileName = QStringLiteral("/home/player/") + job;
    const auto window = open(ChartEntries(3), job);
    chooseInSetup(*window, queue);
    ASSERT_TRUE(RunCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}));
    window->printButton->click();

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text.toStdString(),
              "Error printing to:\n\n" + queue.toStdString() +
                  "\nThe printer is no longer available; choose another with Setup.\n\n"
                  "Error : 482 - Printer error");
    EXPECT_EQ(messages.shown[0].style, MessageIcon::Critical);
    EXPECT_EQ(messages.shown[0].caption, Caption);
    EXPECT_TRUE(files->shown.isEmpty()) << "asked for a PDF file instead";
    EXPECT_EQ(jobsOnTheQueue(), QString());
    EXPECT_TRUE(PrintedFiles(job).empty());
}

// Setup chooses the printer and its settings: it confirms with OK, never with a Print button,
// and prints nothing.
TEST_F(PrintWindowOnCups, SetupChoosesAPrinterAndPrintsNothing) {
    context.document.fileName = QStringLiteral("/home/player/") + job;
    const auto window = open(ChartEntries(3), job);
    chooseInSetup(*window, queue);

    // On failure the message lists every button the dialog showed.
    EXPECT_TRUE(setupButtons.contains(QStringLiteral("OK")))
        << setupButtons.join(", ").toStdString();
    EXPECT_FALSE(setupButtons.contains(QStringLiteral("&Print")));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(files->shown.isEmpty());
    EXPECT_EQ(jobsOnTheQueue(), QString());
}

} // namespace
} // namespace fbs::test
