/*
 * Declares the PDF export's options, checks them into an ExportRequest and prints the chosen pages
 * into a single PDF file. readRequest throws ExportUsageError at the first bad value;
 * ReadExportRequest returns that error in a variant, and RunPdfExport prints it with both usage
 * forms. exportPdf reads the chart document first when one is printed, then prints every copy into
 * one PdfFileOutput and reports any failure that Finish returns. PreparePdfExport only sets the
 * platform environment variable, so it has to run before the application object is created to have
 * any effect.
 */
#include "cli/PdfExport.h"

#include "cli/CommandLineChart.h"
#include "cli/CommandOutput.h"
#include "platform/ChartOpening.h"
#include "platform/ErrorReportText.h"
#include "platform/PathNames.h"
#include "render/Pages.h"
#include "render/PrintOutput.h"

#include <QCommandLineParser>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

namespace {

const QString ExportOption = QStringLiteral("export-pdf");
const QString ChartStyleOption = QStringLiteral("chart-style");
constexpr int Written = 0;
// Exit statuses for a written file and for a document or output that failed; a bad command line
// returns kBadCommandLine.
constexpr int NotPrinted = 1;

// A bounded integer option, with the place where its value is stored; value points into the
// request being filled.
struct NumberOption {
    QString name;
    int low;
    int high;
    int* value;
};

} // namespace

void AddExportOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {ExportOption, QStringLiteral("Print into the PDF file OUT."), QStringLiteral("OUT")},
        {QStringLiteral("blank-chart"), QStringLiteral("A page of blank chord diagrams.")},
        {QStringLiteral("manuscript"), QStringLiteral("A page of manuscript staves.")},
        {QStringLiteral("tablature"), QStringLiteral("A page of tablature staves.")},
        {QStringLiteral("left-handed"),
         QStringLiteral("Chords fingered for the left hand (--export-pdf, --diagram).")},
        {QStringLiteral("right-margin"),
         QStringLiteral("The spare width on the right instead of the left.")},
        {QStringLiteral("copies"), QStringLiteral("Copies, 1 to 10."), QStringLiteral("N")},
        {QStringLiteral("intensity"), QStringLiteral("Line intensity, 1 to 5."),
         QStringLiteral("N")},
        {QStringLiteral("measures"), QStringLiteral("Measures per staff, 1 to 8."),
         QStringLiteral("N")},
        {QStringLiteral("first-staff"),
         QStringLiteral("Measures on the first staff, 1 to 8 (default: --measures)."),
         QStringLiteral("N")},
        {QStringLiteral("title"), QStringLiteral("Heading of a staff page."),
         QStringLiteral("TEXT")},
        {ChartStyleOption,
         QStringLiteral("How a document's chords are printed: classic (finger digits, the "
                        "default) or diagrams (chord-book diagrams)."),
         QStringLiteral("STYLE")},
    });
}

namespace {

// An option that is not given leaves its target at its default. Text that is not a number or is
// out of range throws with the option's own bounds: --copies 11 gives "--copies takes a number
// from 1 to 10".
void readNumber(const QCommandLineParser& parser, const NumberOption& option) {
    if (!parser.isSet(option.name))
        return;
    bool ok = false;
    const int value = parser.value(option.name).toInt(&ok);
    if (!ok || value < option.low || value > option.high) {
        throw ExportUsageError{QStringLiteral("--%1 takes a number from %2 to %3")
                                   .arg(option.name)
                                   .arg(option.low)
                                   .arg(option.high)};
    }
    *option.value = value;
}

// Counts the positional documents plus the blank-page flags, and exactly one is allowed: a file
// with --manuscript counts 2, two files count 2, and nothing at all counts 0, and each of these
// throws.
int chosenDocument(const QCommandLineParser& parser) {
    const QStringList files = parser.positionalArguments();
    const std::array<std::pair<QString, int>, 3> blanks{{
        {QStringLiteral("blank-chart"), BlankChordChart},
        {QStringLiteral("manuscript"), ManuscriptPaper},
        {QStringLiteral("tablature"), TablaturePaper},
    }};
    // The -1 is never returned, because with no file and no flag the count stays 0 and the check
    // throws.
    int chosen = files.isEmpty() ? -1 : CurrentDocument;
    int choices = static_cast<int>(files.size());
    // When several flags are set, chosen keeps the last one, but the count is then above 1 and the
    // call throws anyway.
    for (const auto& [name, document] : blanks) {
        if (parser.isSet(name)) {
            chosen = document;
            ++choices;
        }
    }
    if (choices != 1) {
        throw ExportUsageError{QStringLiteral("give one chord-chart document, or one of "
                                              "--blank-chart, --manuscript and --tablature")};
    }
    return chosen;
}

// Without the option, ClassicChart is returned even for blank pages; with it, only a chord-chart
// document is accepted.
int chartStyle(const QCommandLineParser& parser, int document) {
    if (!parser.isSet(ChartStyleOption))
        return ClassicChart;
    if (document != CurrentDocument)
        throw ExportUsageError{QStringLiteral("--chart-style goes with a chord-chart document")};
    const QString style = parser.value(ChartStyleOption);
    if (style == QLatin1String("classic"))
        return ClassicChart;
    if (style == QLatin1String("diagrams"))
        return ChordBookChart;
    throw ExportUsageError{QStringLiteral("--chart-style takes classic or diagrams")};
}

// Throws ExportUsageError at the first value that is wrong.
ExportRequest readRequest(const QCommandLineParser& parser) {
    ExportRequest request;
    request.output = parser.value(ExportOption);
    // Also catches an option given with an empty value, such as --export-pdf "".
    if (request.output.isEmpty())
        throw ExportUsageError{QStringLiteral("--export-pdf needs the name of the PDF file")};
    PrintChoice& choice = request.choice;
    choice.document = chosenDocument(parser);
    if (choice.document == CurrentDocument) {
        // chosenDocument has already ensured there is exactly one positional argument here.
        request.chartFile = commandLinePath(parser.positionalArguments().constFirst());
        choice.fileTitle = FileTitle(request.chartFile);
    }
    choice.chartStyle = chartStyle(parser, choice.document);
    choice.fingering = parser.isSet(QStringLiteral("left-handed")) ? 1 : 0;
    choice.margin = parser.isSet(QStringLiteral("right-margin")) ? kMarginRight : kMarginLeft;
    readNumber(parser, {QStringLiteral("copies"), 1, 10, &request.copies});
    readNumber(parser, {QStringLiteral("intensity"), 1, 5, &choice.chordIntensity});
    // The one --intensity value sets both the chord and the manuscript intensity.
    choice.manuscriptIntensity = choice.chordIntensity;
    readNumber(parser, {QStringLiteral("measures"), 1, 8, &choice.measuresPerStaff});
    // Copied before --first-staff is read, so --measures 4 gives 4 and 4, while --measures 4
    // --first-staff 2 gives 4 and 2; reading --first-staff first would let this copy overwrite it.
    choice.measuresOnFirstStaff = choice.measuresPerStaff;
    readNumber(parser, {QStringLiteral("first-staff"), 1, 8, &choice.measuresOnFirstStaff});
    // The title is trimmed before its length is checked, so spaces around it don't count; it is
    // read for document exports too.
    choice.title = parser.value(QStringLiteral("title")).trimmed();
    if (choice.title.size() > kLongestPrintTitle) {
        throw ExportUsageError{
            QStringLiteral("--title takes at most %1 characters").arg(kLongestPrintTitle)};
    }
    return request;
}

int exportPdf(const ExportRequest& request) {
    std::vector<std::string> entries;
    if (request.choice.document == CurrentDocument) {
        // Returns NotPrinted before the PDF output is constructed, leaving the chart reader's own
        // messages as the only report.
        std::optional<std::vector<std::string>> chart =
            ReadCommandLineChart(request.chartFile, NoChordsToPrint);
        if (!chart)
            return NotPrinted;
        entries = std::move(*chart);
    }
    const QString path = request.output;
    // The lambda returns the fixed output path, captured by value, whenever the output asks for a
    // file name.
    PdfFileOutput output(PrintJobName(request.choice.document, request.choice.fileTitle),
                         DefaultPdfPageSize(), [path] { return path; });
    // Printing stops at the first copy that fails; the failure is then reported by Finish below.
    for (int copy = 1; copy <= request.copies; ++copy) {
        if (!PrintCopy(output, request.choice, entries))
            break;
    }
    // Finish reports any failure from any copy, and the message combines PrintFailureMessage with
    // the error's text.
    if (const std::optional<RuntimeError> failure = output.Finish()) {
        WriteCommandError(ErrorReportText(PrintFailureMessage(output), *failure));
        return NotPrinted;
    }
    return Written;
}

} // namespace

bool PreparePdfExport(const QCommandLineParser& parser) {
    if (!parser.isSet(ExportOption))
        return false;
    // A platform already chosen through the environment is kept; the offscreen one is set only
    // when the variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

std::variant<ExportRequest, ExportUsageError> ReadExportRequest(const QCommandLineParser& parser) {
    try {
        return readRequest(parser);
    } catch (const ExportUsageError& error) {
        return error;
    }
}

int RunPdfExport(const QCommandLineParser& parser) {
    const std::variant<ExportRequest, ExportUsageError> read = ReadExportRequest(parser);
    if (const auto* error = std::get_if<ExportUsageError>(&read)) {
        WriteCommandError(QStringLiteral("fretboardsmith: ") + error->text);
        WriteCommandError(QStringLiteral("usage: fretboardsmith --export-pdf OUT.pdf FILE.gcc "
                                         "[--chart-style classic|diagrams] [--left-handed] "
                                         "[--right-margin] [--copies N] [--intensity N]"));
        WriteCommandError(
            QStringLiteral("       fretboardsmith --export-pdf OUT.pdf --blank-chart | "
                           "--manuscript | --tablature [--measures N] [--first-staff N] "
                           "[--title TEXT] [--right-margin] [--copies N] [--intensity N]"));
        return kBadCommandLine;
    }
    return exportPdf(std::get<ExportRequest>(read));
}

} // namespace fbs
