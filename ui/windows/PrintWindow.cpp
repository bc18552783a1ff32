/*
 * Builds the Print dialog from twips geometry, keeps each choice in a member, and on Print turns
 * them into a PrintChoice that is printed once per copy through an output the session's printer
 * opens. Choices that must outlast one opening (the manuscript title, the printer with its set-up,
 * the chart style) live in the PrintSession; the line intensity bar writes into the settings and
 * choice() reads it back from there. Without a printer, Setup can pick a PDF file that is held in
 * pdfFile_ until the next Print takes it.
 */
#include "ui/windows/PrintWindow.h"

#include "platform/Program.h"
#include "platform/ProgramFolder.h"
#include "render/Pages.h"
#include "render/Twips.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/FileDialog.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/TitlePrompt.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <utility>

namespace fbs {

namespace {

constexpr int FormWidth = 8520;
constexpr int FormHeight = 4755;
constexpr int FileNameWidth = 5505; // what fits beside the option in the frame
// Scroll bar row i stands at ScrollTop + ScrollPitch * i; Copies, row 3, is at 2640 + 375 * 3 =
// 3765.
constexpr int ScrollTop = 2640;
constexpr int ScrollPitch = 375;
constexpr int ButtonTop = 4200;
constexpr int ButtonWidth = 1560;
constexpr int ButtonHeight = 435;
// The Orientation() value that print() refuses.
constexpr int Landscape = 2;

// Compared with the open document's file name to tell a document that has not been saved.
const QString Untitled = QStringLiteral("Untitled");

// The name cut from the right until it fits, without a "." just before the dots.
QString fittedFileName(const QString& name, const QFontMetrics& metrics) {
    // Only the text being tested is measured, in twips, against FileNameWidth.
    const auto fits = [&](const QString& text) {
        return twips(metrics.horizontalAdvance(text)) <= FileNameWidth;
    };
    if (fits(name))
        return name;
    QString cut;
    // One character comes off the right at a time and the first prefix that fits is kept; if none
    // fits, cut ends empty and the result is just "...".
    for (qsizetype removed = 1; removed <= name.size(); ++removed) {
        cut = name.left(name.size() - removed);
        if (fits(cut))
            break;
    }
    // For example, a cut of "report." becomes "report...", not "report....".
    if (cut.endsWith(QLatin1Char('.')))
        cut.chop(1);
    return cut + QStringLiteral("...");
}

void showExclamation(const QString& text) {
    showMessage(text, MessageIcon::Warning, ProgramTitle);
}

} // namespace

// The Qt printer is made only when none is held, so one set in earlier is kept and its set-up
// changes last for the whole run.
SystemPrinter& PrintSession::Printer() {
    if (!printer)
        printer = std::make_unique<QtSystemPrinter>();
    return *printer;
}

// fingering_ starts from the clamped setting and indexes fingeringChoices, so it must be 0 or 1.
// All frames exist before any click can reach documentClicked, which touches the chart style,
// fingering and scroll bar controls.
PrintWindow::PrintWindow(ProgramContext& context, PrintSession& session, PrintDocument document,
                         QWidget* parent)
    : QDialog(parent)
    , context_(context)
    , session_(session)
    , printed_(std::move(document))
    , fingering_(context.settings.clampedFingering()) {
    setWindowTitle(QStringLiteral("Print"));
    SetHelpContext(*this, 190);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    createDocumentFrame();
    createOptionFrames();
    createScrollBars();
    createButtons();
    CenterWindow(nullptr, this);
}

void PrintWindow::createDocumentFrame() {
    documentGroup = new QGroupBox(QStringLiteral("Document"), this);
    // FormWidth - 240 leaves a 120-twip margin on each side.
    documentGroup->setGeometry(twipsRect(120, 60, FormWidth - 240, 1470));
    const std::array<QString, 4> captions{
        QStringLiteral("Current .gcc Document >"), QStringLiteral("Blank Chord Chart"),
        QStringLiteral("Manuscript"), QStringLiteral("Tablature")};
    // The options stack at 270 + 285 * d (270, 555, 840, 1125), and d is the document index a
    // click reports.
    for (int d = 0; d < 4; ++d) {
        QRadioButton*& option = documentChoices[static_cast<std::size_t>(d)];
        option = new QRadioButton(captions[static_cast<std::size_t>(d)], documentGroup);
        option->setGeometry(twipsRect(120, 270 + 285 * d, 2475, 285));
        connect(option, &QRadioButton::clicked, this, [this, d] { documentClicked(d); });
    }
    // This matches document_'s default; documentClicked is not called, so chart style and
    // fingering stay enabled and createScrollBars disables the measure controls.
    documentChoices[CurrentDocument]->setChecked(true);
    fileNameLabel = new QLabel(QStringLiteral("Filename"), documentGroup);
    fileNameLabel->move(pixels(2640), pixels(270));
    showFileName();
    createChartStyleFrame();
}

void PrintWindow::createChartStyleFrame() {
    chartStyleGroup = new QGroupBox(QStringLiteral("Chart Style"), documentGroup);
    chartStyleGroup->setGeometry(twipsRect(2760, 555, 3600, 855));
    const std::array<QString, 2> captions{QStringLiteral("Classic"),
                                          QStringLiteral("Chord-book diagrams")};
    for (int style = 0; style < 2; ++style) {
        QRadioButton*& option = chartStyleChoices[static_cast<std::size_t>(style)];
        option = new QRadioButton(captions[static_cast<std::size_t>(style)], chartStyleGroup);
        option->setGeometry(twipsRect(120, 240 + 285 * style, 3360, 285));
        // The style goes straight into the session, so the next opening shows it again.
        connect(option, &QRadioButton::clicked, this,
                [this, style] { session_.chartStyle = style; });
    }
    // Only ChordBookChart checks the second option; any other value shows Classic.
    chartStyleChoices[static_cast<std::size_t>(session_.chartStyle == ChordBookChart)]->setChecked(
        true);
}

void PrintWindow::showFileName() {
    // Fitted with the label's own font, then adjustSize grows the label to the text.
    fileNameLabel->setText(fittedFileName(printed_.fileTitle, fileNameLabel->fontMetrics()));
    fileNameLabel->adjustSize();
}

void PrintWindow::createOptionFrames() {
    const auto optionPair = [this](QGroupBox*& frame, std::array<QRadioButton*, 2>& pair,
                                   const QString& title, const QString& first,
                                   const QString& second, int left) {
        frame = new QGroupBox(title, this);
        frame->setGeometry(twipsRect(left, 1620, 4080, 900));
        pair[0] = new QRadioButton(first, frame);
        pair[1] = new QRadioButton(second, frame);
        for (int i = 0; i < 2; ++i)
            pair[static_cast<std::size_t>(i)]->setGeometry(
                twipsRect(120, 270 + 300 * i, 3840, 285));
    };
    // Each frame is 4080 wide: 120 to 4200, then a 120 gap, then 4320 to 8400.
    optionPair(fingeringGroup, fingeringChoices, QStringLiteral("Fingering"),
               QStringLiteral("Right-handed"), QStringLiteral("Left-handed"), 120);
    optionPair(sideMarginGroup, sideMarginChoices, QStringLiteral("Side Margin"),
               QStringLiteral("Left"), QStringLiteral("Right"), 4320);
    fingeringChoices[static_cast<std::size_t>(fingering_)]->setChecked(true);
    // Always starts at Left, matching margin_'s default.
    sideMarginChoices[0]->setChecked(true);
    for (int f = 0; f < 2; ++f) {
        connect(fingeringChoices[static_cast<std::size_t>(f)], &QRadioButton::clicked, this,
                [this, f] { fingering_ = f; });
    }
    connect(sideMarginChoices[0], &QRadioButton::clicked, this, [this] { margin_ = kMarginLeft; });
    connect(sideMarginChoices[1], &QRadioButton::clicked, this, [this] { margin_ = kMarginRight; });
}

void PrintWindow::createScrollBars() {
    struct Bar {
        const char* caption;
        int maximum;
        int value;
    };
    // The intensity bar starts on the chord setting because the current document is the starting
    // choice.
    const std::array<Bar, 4> bars{{
        {"Measures Per Staff ( 1 - 8 )", 8, measuresPerStaff_},
        {"Measures On First Staff ( 1 - 8 )", 8, measuresOnFirstStaff_},
        {"Line Intensity (1 - 5)", 5, context_.settings.clampedChordPrintIntensity()},
        {"Copies (1 - 10)", 10, copies_},
    }};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int top = ScrollTop + ScrollPitch * i;
        scrollBarCaptions[k] = new QLabel(QString::fromLatin1(bars[k].caption), this);
        scrollBarCaptions[k]->setGeometry(twipsRect(120, top, 3480, 285));
        scrollBars[k] = new QScrollBar(Qt::Horizontal, this);
        scrollBars[k]->setGeometry(twipsRect(3660, top, 3960, 255));
        // A page step of 1 means a click in the trough moves one step, like the arrows.
        scrollBars[k]->setRange(1, bars[k].maximum);
        scrollBars[k]->setPageStep(1);
        // The value is set before valueChanged is connected, so these starting values do not reach
        // scrollChanged.
        scrollBars[k]->setValue(bars[k].value);
        scrollBarValues[k] = new QLabel(QString::number(bars[k].value), this);
        scrollBarValues[k]->setGeometry(twipsRect(7740, top, 660, 285));
        // valueChanged comes for a drag as well as for a finished change.
        connect(scrollBars[k], &QScrollBar::valueChanged, this,
                [this, i](int value) { scrollChanged(i, value); });
    }
    // Measure counts apply only to manuscript and tablature paper, which are not the starting
    // choice.
    setMeasureControlsEnabled(false);
}

void PrintWindow::createButtons() {
    // The buttons stand in a row at the bottom right, from the left.
    const auto button = [this](const QString& caption, int column) {
        auto* made = new QPushButton(caption, this);
        // Column c stands at 3240 + 1800 * c: 3240, 5040 and 6840; the last ends at 8400 within
        // FormWidth.
        made->setGeometry(twipsRect(3240 + 1800 * column, ButtonTop, ButtonWidth, ButtonHeight));
        EnableAccessKeyClick(made);
        return made;
    };
    setupButton = button(QStringLiteral("&Setup..."), 0);
    printButton = button(QStringLiteral("&Print"), 1);
    closeButton = button(QStringLiteral("&Close"), 2);
    // Enter prints.
    printButton->setDefault(true);
    connect(setupButton, &QPushButton::clicked, this, &PrintWindow::setupPrinter);
    connect(printButton, &QPushButton::clicked, this, &PrintWindow::print);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PrintWindow::scrollChanged(int index, int value) {
    scrollBarValues[static_cast<std::size_t>(index)]->setText(QString::number(value));
    switch (index) {
    // Moving measures per staff sets the first staff to the same count; for example 4 per staff
    // sets first staff 4, after which the first-staff bar can be moved on its own to, say, 2.
    case MeasuresPerStaff:
        measuresPerStaff_ = value;
        scrollBars[MeasuresOnFirstStaff]->setValue(value);
        scrollBarValues[MeasuresOnFirstStaff]->setText(scrollBarValues[MeasuresPerStaff]->text());
        measuresOnFirstStaff_ = value;
        break;
    case MeasuresOnFirstStaff:
        measuresOnFirstStaff_ = value;
        break;
    // The value goes to the setting of the chosen kind: chord intensity for the current document
    // and the blank chart, manuscript intensity for the two staff papers.
    case Intensity:
        if (document_ == CurrentDocument || document_ == BlankChordChart)
            context_.settings.ChordPrintIntensity = value;
        else
            context_.settings.ManuscriptPrintIntensity = value;
        break;
    case Copies:
        copies_ = value;
        break;
    }
}

void PrintWindow::documentClicked(int index) {
    // document_ is set before showIntensity, whose setValue can call scrollChanged(Intensity);
    // that write then lands in the new kind's setting rather than the old one.
    document_ = index;
    // Fingering matters only for the chords of the open document.
    const bool chords = index == CurrentDocument;
    chartStyleGroup->setEnabled(chords);
    fingeringGroup->setEnabled(chords);
    for (QRadioButton* option : fingeringChoices)
        option->setEnabled(chords);
    // Only the staff papers use measure counts.
    setMeasureControlsEnabled(index == ManuscriptPaper || index == TablaturePaper);
    // The intensity bar switches to the setting of the newly chosen kind.
    showIntensity();
}

void PrintWindow::setMeasureControlsEnabled(bool enabled) {
    for (std::size_t k : {MeasuresPerStaff, MeasuresOnFirstStaff}) {
        scrollBarCaptions[k]->setEnabled(enabled);
        scrollBarValues[k]->setEnabled(enabled);
        scrollBars[k]->setEnabled(enabled);
    }
}

void PrintWindow::showIntensity() {
    const Settings& settings = context_.settings;
    const bool staves = document_ == ManuscriptPaper || document_ == TablaturePaper;
    const int intensity =
        staves ? settings.clampedManuscriptPrintIntensity() : settings.clampedChordPrintIntensity();
    scrollBars[Intensity]->setValue(intensity);
    // The label is set here as well, since setValue emits valueChanged only when the value
    // actually changes.
    scrollBarValues[Intensity]->setText(QString::number(intensity));
}

void PrintWindow::setupPrinter() {
    SystemPrinter& printer = session_.Printer();
    // With no printer, Setup offers a PDF file instead of a printer dialog.
    if (!printer.HasPrinter()) {
        offerPdfFile();
        return;
    }
    // Cancelling the dialog changes nothing, which is all that needs handling.
    printer.ShowPrinter(this);
}

void PrintWindow::offerPdfFile() {
    const MessageAnswer answer =
        showMessage(QStringLiteral("There is no printer on this computer, so Print saves the "
                                   "pages in a PDF file.\n\nDo you want to choose the file now?"),
                    MessageIcon::Question + MessageButtons::YesNo, ProgramTitle);
    // Yes stores the chosen path, or nothing if the save dialog is cancelled, which clears an
    // earlier choice; No leaves pdfFile_ as it was.
    if (answer == MessageAnswer::Yes)
        pdfFile_ = choosePdfPath(PrintJobName(document_, printed_.fileTitle));
}

std::optional<QString> PrintWindow::choosePdfPath(const QString& jobName) {
    // The file dialog is shared, so every field this save needs is set each time.
    FileDialog& dialog = *context_.fileDialog;
    const BorrowedFileDialog borrowed(dialog);
    dialog.Filter = QStringLiteral("PDF files (*.pdf)");
    dialog.DefaultExt = QStringLiteral("pdf");
    // For example, a job name "Song.gcc" proposes "Song.pdf".
    dialog.FileName = QFileInfo(jobName).completeBaseName() + QStringLiteral(".pdf");
    dialog.InitDir = DialogStartFolder(QString::fromStdString(context_.settings.MostRecentPath),
                                       context_.folders.programPath);
    dialog.Flags =
        FileDialog::HideReadOnly | FileDialog::OverwritePrompt | FileDialog::PathMustExist;
    // Returns the name only when the save dialog is accepted.
    return dialog.ShowSave() ? std::optional<QString>(dialog.FileName) : std::nullopt;
}

bool PrintWindow::askAbortUntitled() {
    // Printing shows the hourglass, so the normal pointer is restored before the question.
    RestoreDefaultPointer();
    const MessageAnswer answer = showMessage(
        QStringLiteral("This document has not been saved and therefore has no filename "
                       "associated with it.  If you would like a filename to appear at the top "
                       "of each page of chords, abort the print operation and save the "
                       "document.\n\nDo you want to abort?"),
        MessageIcon::Warning + MessageButtons::YesNo, ProgramTitle);
    return answer == MessageAnswer::Yes;
}

bool PrintWindow::untitled() const {
    return context_.document.fileName == Untitled;
}

// Intensities are read from the settings, where the bar writes them; an untitled document passes
// an empty file title so no name heads its pages.
PrintChoice PrintWindow::choice() const {
    const Settings& settings = context_.settings;
    return {.document = document_,
            .margin = margin_,
            .fingering = fingering_,
            .measuresPerStaff = measuresPerStaff_,
            .measuresOnFirstStaff = measuresOnFirstStaff_,
            .chordIntensity = settings.clampedChordPrintIntensity(),
            .manuscriptIntensity = settings.clampedManuscriptPrintIntensity(),
            .title = session_.PrintTitle,
            .fileTitle = untitled() ? QString() : printed_.fileTitle,
            .chartStyle = session_.chartStyle};
}

// Any Lines other than kTablatureLines prints manuscript paper; staff pages carry no chord
// entries.
bool PrintWindow::PrintManuscript(int Lines, PagePrinter& printer) {
    ShowHourglass();
    PrintChoice staves = choice();
    staves.document = Lines == kTablatureLines ? TablaturePaper : ManuscriptPaper;
    return PrintCopy(printer, staves, {});
}

// Prints one copy of the chosen document; false when the output stopped.
bool PrintWindow::printCopy(PrintOutput& output) {
    switch (document_) {
    case ManuscriptPaper:
        return PrintManuscript(kManuscriptLines, output);
    case TablaturePaper:
        return PrintManuscript(kTablatureLines, output);
    default:
        ShowHourglass();
        return PrintCopy(output, choice(), printed_.entries);
    }
}

void PrintWindow::print() {
    SystemPrinter& printer = session_.Printer();
    // In landscape the user is warned and taken to Setup; nothing prints until Print is pressed
    // again.
    if (printer.Orientation() == Landscape) {
        showExclamation(
            QStringLiteral("Please change your printer's orientation to \"Portrait\"."));
        setupPrinter();
        return;
    }
    // An open document without chords has nothing to print.
    if (document_ == CurrentDocument && printed_.entries.empty()) {
        showExclamation(NoChordsToPrint);
        return;
    }
    if (document_ == ManuscriptPaper || document_ == TablaturePaper) {
        // The prompt edits the session's title, which heads the staff pages; repaint redraws the
        // window once the prompt has closed.
        TitlePrompt(session_.PrintTitle, this).exec();
        repaint();
    }

    const QString name = PrintJobName(document_, printed_.fileTitle);
    // A file chosen in Setup serves this Print only: the next one asks again.
    const std::unique_ptr<PrintOutput> output = printer.Open(name, [this, name] {
        if (pdfFile_)
            return std::exchange(pdfFile_, std::nullopt);
        // The pointer is normal while the file dialog is open, and the hourglass returns once it
        // closes.
        RestoreDefaultPointer();
        const std::optional<QString> path = choosePdfPath(name);
        ShowHourglass();
        return path;
    });
    bool aborted = false;
    // For an untitled current document the abort question comes before every copy; a false
    // printCopy ends the loop without counting as an abort.
    for (int copy = 1; copy <= copies_; ++copy) {
        if (document_ == CurrentDocument && untitled() && askAbortUntitled()) {
            aborted = true;
            break;
        }
        if (!printCopy(*output))
            break;
    }
    RestoreDefaultPointer();
    // Copies printed before an abort still go out.
    if (const std::optional<RuntimeError> failure = output->Finish()) {
        // A failure is reported and the window stays open, even after an abort.
        ReportError(PrintFailureMessage(*output), MessageIcon::Critical, *failure);
        return;
    }
    // An abort closes the window, but only once the earlier copies are finished.
    if (aborted) {
        reject();
        return;
    }
    // A cancelled output gets no closing message.
    if (output->cancelled())
        return;
    showMessage(QStringLiteral("It may take a few seconds for printing to begin, however, you "
                               "may now continue your ") +
                    ProgramTitle + QStringLiteral(" session."),
                MessageIcon::Information, ProgramTitle);
}

} // namespace fbs
