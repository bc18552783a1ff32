/*
 * Tests the command-line PDF export of charts and blank pages. Each run parses arguments with the
 * export options and calls RunPdfExport while standard error is captured. It then reads back each
 * PDF page's words with their positions, so tests can check where text was placed. Every Export
 * test starts from a fresh temporary folder holding a 26-chord songs.gcc and no out.pdf.
 * Parameterised suites cover blank-page kinds and refused documents, which must leave an existing
 * out.pdf untouched; ReadExportRequest's own option checks need no files at all.
 */
#include "cli/PdfExport.h"

#include "core/chart/ChartFile.h"
#include "render/Pages.h"
#include "tests/support/PrintFixtures.h"
#include "tests/support/TemporaryFolder.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

// The exit status and the full standard-error text of one export run.
struct ExportRun {
    int status;
    std::string errors;
};

// QCommandLineParser::parse treats the first element as the program name, so one is prepended. A
// failed parse is only a non-fatal expectation, so the parser is returned and the test still goes
// on.
QCommandLineParser& parsed(QCommandLineParser& parser, QStringList arguments) {
    AddExportOptions(parser);
    arguments.prepend(QStringLiteral("fretboardsmith"));
    EXPECT_TRUE(parser.parse(arguments)) << parser.errorText().toStdString();
    return parser;
}

ExportRun runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parsed(parser, arguments);
    // Capture starts after parsing, so the captured text holds only what RunPdfExport writes.
    testing::internal::CaptureStderr();
    const int status = RunPdfExport(parser);
    return {status, testing::internal::GetCapturedStderr()};
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// PDF points of a position in twips (the file keeps an 18-point border).
double points(double twips) {
    // There are 20 twips to a point and the border is 360 twips. For example, 720 twips gives (360
    // + 720) / 20 = 54 points, and 0 gives 18.
    return (360 + twips) / 20;
}

class Export : public testing::Test {
protected:
    // WriteChartDocument returns an optional that is dereferenced here, so the 26 fixture entries
    // must be storable.
    Export() { WriteWholeFile(folder / "songs.gcc", *WriteChartDocument(ChartEntries(26))); }

    // Members initialise in declaration order, and out and songs read folder, so folder must stay
    // declared first.
    TemporaryFolder folder;
    const QString out = pathOf(folder / "out.pdf");
    const QString songs = pathOf(folder / "songs.gcc");
};

// True when the page holds the word at (x, y) twips.
bool at(const PdfPage& page, const QString& text, double x, double y) {
    // Both corners must match within 0.25 points, which is 5 twips, so each word's position is
    // checked rather than only its text.
    return std::any_of(page.begin(), page.end(), [&](const PdfWord& word) {
        return word.text == text && std::abs(word.xMin - points(x)) < 0.25 &&
               std::abs(word.yMin - points(y)) < 0.25;
    });
}

TEST_F(Export, PrintsEveryCopyOfTheChartIntoOneFile) {
    const ExportRun run = runExport(
        {QStringLiteral("--export-pdf"), out, songs, QStringLiteral("--copies"),
         QStringLiteral("2"), QStringLiteral("--right-margin"), QStringLiteral("--left-handed")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<PdfPage> pages = PdfWords(out);
    // Two copies of the 26-chord chart give four pages, two per copy, all in one file.
    ASSERT_EQ(pages.size(), 4U);
    for (const PdfPage& page : pages) {
        EXPECT_TRUE(at(page, QStringLiteral("(Left-handed"), 0, 240));
        // 6 * 144 = 864 twips, which is (360 + 864) / 20 = 61.2 points across.
        EXPECT_TRUE(at(page, QStringLiteral("songs.gcc"), 6 * 144, 720));
    }
    // pages[2] opens the second copy. At 8640 + 1296 = 9936 twips, the word "1" lies at 514.8
    // points.
    EXPECT_TRUE(at(pages[2], QStringLiteral("1"), 8640 + 9 * 144, 240)); // the second copy
}

// Chord-book diagrams: the same pages and heading, each name centred over its column, and
// every diagram drawn in lines and shapes, with no picture that would blur on a fine printer.
TEST_F(Export, PrintsChordBookDiagramsWhenAsked) {
    const ExportRun run = runExport({QStringLiteral("--export-pdf"), out, songs,
                                     QStringLiteral("--chart-style"), QStringLiteral("diagrams")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<PdfPage> pages = PdfWords(out);
    ASSERT_EQ(pages.size(), 2U);
    // The heading here sits 720 twips further right than in the classic style: 1584 twips against
    // 864.
    EXPECT_TRUE(at(pages[0], QStringLiteral("songs.gcc"), 720 + 6 * 144, 720));
    // The first chord, A, centred in the first column: 720 + 1080 - 72.
    EXPECT_TRUE(at(pages[0], QStringLiteral("A"), 1728, 1440));
    // pdfimages -list prints its heading lines and then one line per image. The check that follows
    // requires exactly two newlines, so no image rows at all; waitForFinished gives the tool up to
    // 60 seconds.
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out});
    ASSERT_TRUE(images.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).count(QLatin1Char('\n')), 2)
        << "only the heading lines of the listing";
}

// Each message the program shows on opening the document is one line of standard error, in the
// order the program shows them, and nothing is written.
TEST_F(Export, WritesTheProgramsMessagesOneToALine) {
    // The damaged byte lies in the first chord record written after the header.
    std::string damaged = *WriteChartDocument(ChartEntries(2));
    damaged[kChartRecordSize + 1] = 'D'; // a root no chord has
    WriteWholeFile(folder / "damaged.gcc", damaged);
    WriteWholeFile(folder / "empty.gcc", *WriteChartDocument({}));
    const std::string noChords = "This document contains no chords - nothing to print.\n";
    // Each expected text is compared whole, so any extra line or any change of order fails the
    // case.
    const struct {
        QString document;
        std::string errors;
    } cases[] = {
        {pathOf(folder / "empty.gcc"), "This file contains no chords.\n" + noChords},
        {pathOf(folder / "damaged.gcc"), "Error reading:\n\n" + (folder / "damaged.gcc").string() +
                                             "\n\nError : 321 - Invalid file format\n"},
        {QStringLiteral("\"\""), noChords}, // quotes round no name
    };
    // The fixture never creates out.pdf, so the existence check shows that no refused case wrote
    // one.
    for (const auto& c : cases) {
        const ExportRun run = runExport({QStringLiteral("--export-pdf"), out, c.document});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
    }
}

// As when the program opens it: the quotes a name comes in are not part of it.
TEST_F(Export, TakesADocumentNamedInQuotes) {
    // The document name is wrapped in literal quote characters, as one argument.
    const ExportRun run = runExport(
        {QStringLiteral("--export-pdf"), out, QLatin1Char('"') + songs + QLatin1Char('"')});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<PdfPage> pages = PdfWords(out);
    ASSERT_EQ(pages.size(), 2U);
    // The title word must be the bare file name, without the quotes it was given in.
    EXPECT_TRUE(std::any_of(pages[0].begin(), pages[0].end(), [](const PdfWord& word) {
        return word.text == QStringLiteral("songs.gcc");
    }));
}

// A blank-page case: options after the output name, the expected page count, and the words of the
// first page in order.
struct BlankExport {
    QStringList options;
    std::size_t pages;
    QStringList words;
};

// Lets gtest name a failing parameter by its options instead of dumping its bytes.
void PrintTo(const BlankExport& blank, std::ostream* out) {
    *out << blank.options.join(QLatin1Char(' ')).toStdString();
}

class BlankPagesExport : public Export, public testing::WithParamInterface<BlankExport> {};

// No document is named; the option alone chooses the kind of page.
TEST_P(BlankPagesExport, WritesOnePagePerCopy) {
    const BlankExport& expected = GetParam();
    const ExportRun run =
        runExport(QStringList{QStringLiteral("--export-pdf"), out} + expected.options);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<PdfPage> pages = PdfWords(out);
    // This is an assertion, so pages[0] below is never read from an empty list.
    ASSERT_EQ(pages.size(), expected.pages);
    QStringList words;
    for (const PdfWord& word : pages[0])
        words.append(word.text);
    EXPECT_EQ(words, expected.words);
}

// A blank chart and manuscript paper carry no words. The title " Etude in E " appears as three
// words, with its outer spaces dropped; three manuscript copies give three pages.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BlankPagesExport,
    testing::Values(BlankExport{{QStringLiteral("--blank-chart")}, 1, {}},
                    BlankExport{{QStringLiteral("--manuscript"), QStringLiteral("--copies"),
                                 QStringLiteral("3")},
                                3,
                                {}},
                    BlankExport{
                        {QStringLiteral("--tablature"), QStringLiteral("--title"),
                         QStringLiteral(" Etude in E "), QStringLiteral("--measures"),
                         QStringLiteral("3")},
                        1,
                        {QStringLiteral("Etude"), QStringLiteral("in"), QStringLiteral("E")}}));

// One refused export. Status 2 marks a wrong option and status 1 a document that cannot be
// printed.
struct Refusal {
    std::string fileName;
    std::optional<std::string> content; // nothing: the file does not exist
    QStringList options;
    int status;
    std::string message;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.fileName << " " << refusal.options.join(QLatin1Char(' ')).toStdString();
}

class RefusedExport : public Export, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedExport, SaysWhyOnStandardErrorAndLeavesTheOutputAlone) {
    const Refusal& refusal = GetParam();
    // With no content, songs.gcc is the fixture's valid document, so those cases fail only on
    // their options.
    if (refusal.content)
        WriteWholeFile(folder / refusal.fileName, *refusal.content);
    // out.pdf starts as "old" so that a run that deleted, truncated or overwrote it fails the last
    // check.
    WriteWholeFile(folder / "out.pdf", "old");
    const QString document = pathOf(folder / refusal.fileName);

    const ExportRun run =
        runExport(QStringList{QStringLiteral("--export-pdf"), out, document} + refusal.options);
    EXPECT_EQ(run.status, refusal.status);
    // Only a substring is required, so the message may come with other text around it.
    EXPECT_NE(run.errors.find(refusal.message), std::string::npos) << run.errors;
    EXPECT_EQ(ReadWholeFile(folder / "out.pdf"), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedExport,
    testing::Values(Refusal{"notes.gcc",
                            "just some notes\n",
                            {},
                            1,
                            "notes.gcc\n\n is not a valid Guitar-Chord-Chart (.gcc) file!\n"},
                    Refusal{"missing.gcc", std::nullopt, {}, 1, "Error validating:"},
                    Refusal{"empty.gcc",
                            *WriteChartDocument({}),
                            {},
                            1,
                            "This document contains no chords - nothing to print.\n"},
                    Refusal{"notes.txt", "x", {}, 1, "GCC extension required."},
                    Refusal{"songs.gcc",
                            std::nullopt,
                            {QStringLiteral("--copies"), QStringLiteral("11")},
                            2,
                            "--copies takes a number from 1 to 10"},
                    Refusal{"songs.gcc",
                            std::nullopt,
                            {QStringLiteral("--blank-chart")},
                            2,
                            "give one chord-chart document"},
                    Refusal{"songs.gcc",
                            std::nullopt,
                            {QStringLiteral("--title"), QString(76, 'T')},
                            2,
                            "--title takes at most 75 characters"}));

// The options' own checks, before any file is read: each refusal names the option and its range.
struct OptionRefusal {
    QStringList arguments;
    QString error;
};

void PrintTo(const OptionRefusal& refusal, std::ostream* out) {
    *out << refusal.arguments.join(QLatin1Char(' ')).toStdString();
}

// RefusedOptions has no fixture folder: requests are judged without reading files, so a.gcc need
// not exist.
class RefusedOptions : public testing::TestWithParam<OptionRefusal> {};

TEST_P(RefusedOptions, SayWhichValueIsWrong) {
    QCommandLineParser parser;
    // ReadExportRequest gives either a request or a usage error, and these cases expect the error.
    const std::variant<ExportRequest, ExportUsageError> read =
        ReadExportRequest(parsed(parser, GetParam().arguments));
    const auto* error = std::get_if<ExportUsageError>(&read);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text.toStdString(), GetParam().error.toStdString());
}

// Puts --export-pdf out.pdf ahead of the given arguments, as every case here needs.
QStringList exporting(const QStringList& arguments) {
    return QStringList{QStringLiteral("--export-pdf"), QStringLiteral("out.pdf")} + arguments;
}

const QString OneDocument = QStringLiteral(
    "give one chord-chart document, or one of --blank-chart, --manuscript and --tablature");
const QString Copies = QStringLiteral("--copies takes a number from 1 to 10");
const QString Intensity = QStringLiteral("--intensity takes a number from 1 to 5");

// The values tried sit just outside each range, such as copies 0 and intensity 6, or are empty or
// not numbers.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RefusedOptions,
    testing::Values(
        OptionRefusal{{QStringLiteral("--export-pdf="), QStringLiteral("--blank-chart")},
                      QStringLiteral("--export-pdf needs the name of the PDF file")},
        OptionRefusal{exporting({}), OneDocument},
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("b.gcc")}), OneDocument},
        OptionRefusal{exporting({QStringLiteral("--manuscript"), QStringLiteral("--tablature")}),
                      OneDocument},
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("--copies=0")}), Copies},
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("--copies=two")}), Copies},
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("--copies=")}), Copies},
        OptionRefusal{exporting({QStringLiteral("--blank-chart"), QStringLiteral("--intensity=0")}),
                      Intensity},
        OptionRefusal{exporting({QStringLiteral("--blank-chart"), QStringLiteral("--intensity=6")}),
                      Intensity},
        OptionRefusal{exporting({QStringLiteral("--tablature"), QStringLiteral("--measures=9")}),
                      QStringLiteral("--measures takes a number from 1 to 8")},
        OptionRefusal{exporting({QStringLiteral("--tablature"), QStringLiteral("--first-staff=0")}),
                      QStringLiteral("--first-staff takes a number from 1 to 8")},
        // Checked in order: the first wrong value is the one named.
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("--intensity=9"),
                                 QStringLiteral("--copies=11")}),
                      Copies},
        OptionRefusal{exporting({QStringLiteral("--manuscript"), QStringLiteral("--title"),
                                 QString(76, QLatin1Char('T'))}),
                      QStringLiteral("--title takes at most 75 characters")},
        OptionRefusal{exporting({QStringLiteral("a.gcc"), QStringLiteral("--chart-style=book")}),
                      QStringLiteral("--chart-style takes classic or diagrams")},
        OptionRefusal{
            exporting({QStringLiteral("--blank-chart"), QStringLiteral("--chart-style=diagrams")}),
            QStringLiteral("--chart-style goes with a chord-chart document")}));

// Each value here is at its upper limit, so the test shows the limits are inclusive. The title is
// 75 'T's with a space on each side, 77 characters in all, and is accepted and stored as the 75
// without spaces.
TEST(ExportOptions, AcceptTheirLimitsAndFillWhatTheyLeaveOut) {
    QCommandLineParser staves;
    const std::variant<ExportRequest, ExportUsageError> read = ReadExportRequest(
        parsed(staves, exporting({QStringLiteral("--tablature"), QStringLiteral("--measures=8"),
                                  QStringLiteral("--intensity=5"), QStringLiteral("--copies=10"),
                                  QStringLiteral("--right-margin"), QStringLiteral("--title"),
                                  QStringLiteral(" %1 ").arg(QString(75, QLatin1Char('T')))})));
    const auto* request = std::get_if<ExportRequest>(&read);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->output, QStringLiteral("out.pdf"));
    EXPECT_EQ(request->copies, 10);
    EXPECT_EQ(request->choice.document, TablaturePaper);
    // --right-margin selects kMarginRight; the chart request below shows kMarginLeft when it is
    // left out.
    EXPECT_EQ(request->choice.margin, kMarginRight);
    EXPECT_EQ(request->choice.measuresOnFirstStaff, 8); // follows --measures unless given
    EXPECT_EQ(request->choice.manuscriptIntensity, 5);
    EXPECT_EQ(request->choice.title, QString(75, QLatin1Char('T')));

    QCommandLineParser chart;
    const std::variant<ExportRequest, ExportUsageError> chartRead = ReadExportRequest(
        parsed(chart, exporting({QStringLiteral("songs/blues.gcc"), QStringLiteral("--left-handed"),
                                 QStringLiteral("--intensity=3")})));
    const auto* chartRequest = std::get_if<ExportRequest>(&chartRead);
    ASSERT_NE(chartRequest, nullptr);
    // The chart file is kept as given, with its folder, while fileTitle below holds only the name.
    EXPECT_EQ(chartRequest->chartFile, QStringLiteral("songs/blues.gcc"));
    EXPECT_EQ(chartRequest->choice.fileTitle, QStringLiteral("blues.gcc"));
    // --left-handed gives a fingering of 1.
    EXPECT_EQ(chartRequest->choice.fingering, 1);
    EXPECT_EQ(chartRequest->choice.margin, kMarginLeft);
    // On a chart document, --intensity fills chordIntensity; the tablature request above filled
    // manuscriptIntensity.
    EXPECT_EQ(chartRequest->choice.chordIntensity, 3);
    // Without --copies, one copy is made.
    EXPECT_EQ(chartRequest->copies, 1);
}

// PreparePdfExport tells an export command line from a plain document to open, before any export
// is run.
TEST(ExportCommandLine, IsRecognisedBeforeTheApplicationStarts) {
    QCommandLineParser exporting;
    QCommandLineParser opening;
    // The option value may also be joined to the option with '=', as in --export-pdf=out.pdf.
    EXPECT_TRUE(PreparePdfExport(parsed(
        exporting, {QStringLiteral("--export-pdf=out.pdf"), QStringLiteral("--blank-chart")})));
    EXPECT_FALSE(PreparePdfExport(parsed(opening, {QStringLiteral("songs.gcc")})));
}

} // namespace
} // namespace fbs::test
