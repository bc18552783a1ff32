/*
 * Runs the PDF export command line from end to end. The export options are registered and parsed
 * as if the program had been started with them, and RunPdfExport runs while standard error is
 * captured. The written PDF is then read back as words with their positions. Each test starts from
 * a temporary folder holding a 26-entry chart document. Exports that succeed are checked for page
 * count and where text lands. Refused ones are checked for exit status, the message, and that an
 * existing output file keeps its old bytes.
 */
#include "app/Export.h"

#include "app/ChartFile.h"
#include "present/Pages.h"
#include "tests/platform/TemporaryFolder.h"
#include "tests/printing/PrintFixtures.h"

#include <QCommandLineParser>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

struct ExportRun {
    int status;
    std::string errors;
};

// AddExportOptions has to run before parse, or the export options would be unknown and parsing
// would fail. The program name is prepended because QCommandLineParser::parse takes the first
// element as the executable and skips it.
QCommandLineParser& parsed(QCommandLineParser& parser, QStringList arguments) {
    AddExportOptions(parser);
    arguments.prepend(QStringLiteral("fretboardsmith"));
    EXPECT_TRUE(parser.parse(arguments)) << parser.errorText().toStdString();
    return parser;
}

ExportRun runExport(const QStringList& arguments) {
    QCommandLineParser parser;
    parsed(parser, arguments);
    // Capture starts only after parsing, so the errors string holds what RunPdfExport itself wrote
    // to standard error.
    testing::internal::CaptureStderr();
    const int status = RunPdfExport(parser);
    return {status, testing::internal::GetCapturedStderr()};
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// PDF points of a position in twips (the file keeps an 18-point border).
double points(double twips) {
    // The 360 twips are the 18-point border at 20 twips a point. For example, 6 × 144 = 864 twips
    // becomes (360 + 864) / 20 = 61.2 points.
    return (360 + twips) / 20;
}

class Export : public testing::Test {
protected:
    // Every test starts with songs.gcc holding 26 chart entries; refusal cases that name songs.gcc
    // with no content use this file as it is.
    Export() { WriteWholeFile(folder / "songs.gcc", *WriteChartDocument(ChartEntries(26))); }

    TemporaryFolder folder;
    const QString out = pathOf(folder / "out.pdf");
    const QString songs = pathOf(folder / "songs.gcc");
};

TEST_F(Export, PrintsEveryCopyOfTheChartIntoOneFile) {
    const ExportRun run = runExport(
        {QStringLiteral("--export-pdf"), out, songs, QStringLiteral("--copies"),
         QStringLiteral("2"), QStringLiteral("--right-margin"), QStringLiteral("--left-handed")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const std::vector<PdfPage> pages = PdfWords(out);
    ASSERT_EQ(pages.size(), 4U);
    // A word matches when its text is equal and both its left and top edges lie within a quarter
    // point of the twip position converted by points.
    const auto at = [](const PdfPage& page, const QString& text, double x, double y) {
        return std::any_of(page.begin(), page.end(), [&](const PdfWord& word) {
            return word.text == text && std::abs(word.xMin - points(x)) < 0.25 &&
                   std::abs(word.yMin - points(y)) < 0.25;
        });
    };
    for (const PdfPage& page : pages) {
        EXPECT_TRUE(at(page, QStringLiteral("(Left-handed"), 0, 240));
        EXPECT_TRUE(at(page, QStringLiteral("songs.gcc"), 6 * 144, 720));
    }
    // Two copies fill four pages, two pages a copy, so pages[2] is the first page of the second
    // copy.
    EXPECT_TRUE(at(pages[2], QStringLiteral("1"), 8640 + 9 * 144, 240)); // the second copy
}

struct BlankExport {
    QStringList options;
    std::size_t pages;
    QStringList words;
};

// Gives GoogleTest a readable name for each parameter in failure messages: its options joined by
// spaces.
void PrintTo(const BlankExport& blank, std::ostream* out) {
    *out << blank.options.join(QLatin1Char(' ')).toStdString();
}

class BlankPagesExport : public Export, public testing::WithParamInterface<BlankExport> {};

TEST_P(BlankPagesExport, WritesOnePagePerCopy) {
    const BlankExport& expected = GetParam();
    const ExportRun run =
        runExport(QStringList{QStringLiteral("--export-pdf"), out} + expected.options);
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<PdfPage> pages = PdfWords(out);
    ASSERT_EQ(pages.size(), expected.pages);
    QStringList words;
    for (const PdfWord& word : pages[0])
        words.append(word.text);
    EXPECT_EQ(words, expected.words);
}

// Each case gives the options, the expected page count and the words expected on the first page. A
// blank chart and a manuscript put no words there, and three manuscript copies make three pages.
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
    // A case without content leaves its file unwritten. That file is then either missing or, for
    // songs.gcc, the fixture's chart, so only the options can cause the refusal.
    if (refusal.content)
        WriteWholeFile(folder / refusal.fileName, *refusal.content);
    // A refused export must neither create nor overwrite the output, so a known "old" content is
    // written first and compared afterwards.
    WriteWholeFile(folder / "out.pdf", "old");
    const QString document = pathOf(folder / refusal.fileName);

    const ExportRun run =
        runExport(QStringList{QStringLiteral("--export-pdf"), out, document} + refusal.options);
    EXPECT_EQ(run.status, refusal.status);
    EXPECT_NE(run.errors.find(refusal.message), std::string::npos) << run.errors;
    EXPECT_EQ(ReadWholeFile(folder / "out.pdf"), "old");
}

// The cases expect status 1 for a document that cannot be printed and 2 for options it refuses.
// The message only has to appear somewhere in standard error.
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

TEST(ExportCommandLine, IsRecognisedBeforeTheApplicationStarts) {
    QCommandLineParser exporting;
    QCommandLineParser opening;
    EXPECT_TRUE(PreparePdfExport(parsed(
        exporting, {QStringLiteral("--export-pdf=out.pdf"), QStringLiteral("--blank-chart")})));
    EXPECT_FALSE(PreparePdfExport(parsed(opening, {QStringLiteral("songs.gcc")})));
}

} // namespace
} // namespace fbs::test
