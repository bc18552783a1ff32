/*
 * Tests the PDF-file and CUPS printer outputs that chord charts print through. It checks that
 * words land where the layout puts them, that a file appears only when a whole job is written, and
 * that a real printer gets one job per page. Positions are read back from the written PDF with
 * PdfWords and compared with layout twips converted by points(). The CUPS fixture builds its test
 * home in SetUp and deletes the job's printed files in TearDown.
 */
#include "tests/support/CupsFixtures.h"
#include "tests/support/PrintFixtures.h"
#include "tests/support/TemporaryFolder.h"
#include "ui/widgets/SystemPrinter.h"

#include <QDateTime>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fbs::test {
namespace {

// PDF files keep a border of 18 points (360 twips) round the printable area.
constexpr double Border = 360;
// Positions within a few twips: glyph boxes come from the font's own metrics.
constexpr double Tolerance = 5.0 / 20;

// Converts a layout position in twips to PDF points by adding the border and dividing by 20; for
// example, 240 twips gives (360 + 240) / 20 = 30 points.
double points(double twips) {
    return (Border + twips) / 20;
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Returns the first word whose text matches exactly, or nullopt when none does. If a page holds
// the same word twice, only its first place is checked.
std::optional<PdfWord> findWord(const PdfPage& page, const QString& text) {
    for (const PdfWord& word : page) {
        if (word.text == text)
            return word;
    }
    return std::nullopt;
}

// The ASSERT_TRUE ends the test before `found` is dereferenced when the word is missing; each
// failure message names the word.
#define EXPECT_WORD_AT(page, text, xTwips, yTwips)                                                 \
    do {                                                                                           \
        const std::optional<PdfWord> found = findWord(page, text);                                 \
        ASSERT_TRUE(found) << "no word " << QString(text).toStdString();                           \
        EXPECT_NEAR(found->xMin, points(xTwips), Tolerance) << QString(text).toStdString();        \
        EXPECT_NEAR(found->yMin, points(yTwips), Tolerance) << QString(text).toStdString();        \
    } while (false)

TEST(PdfFile, ChartTextLandsWhereTheLayoutPutsIt) {
    TemporaryFolder folder;
    const QString path = pathOf(folder / "chart.pdf");
    PdfFileOutput output(QStringLiteral("chart"), QPageSize(QPageSize::Letter),
                         [&] { return path; });
    // Twenty-six entries fill two pages. Entry 7 is swapped for a barre chord so that one diagram
    // has known marks to find.
    std::vector<std::string> entries = ChartEntries(26);
    entries[7] = EntryFor(4, 4, 1, kBarreAt5);
    ASSERT_TRUE(PrintChordChart(output, entries,
                                {.fingering = 1, .fileTitle = QStringLiteral("songs.gcc")}));
    // Finish returns nullopt on success and an error value otherwise.
    ASSERT_EQ(output.Finish(), std::nullopt);
    EXPECT_EQ(output.pageCount(), 2);

    const std::vector<PdfPage> pages = PdfWords(path);
    ASSERT_EQ(pages.size(), 2U);
    const PdfPage& page = pages[0];
    const int m = kMarginLeft;
    EXPECT_WORD_AT(page, QStringLiteral("(Left-handed"), m, 240);
    // The page number is printed at 8640 with four leading spaces ("    Page 1 of 2"), so "Page"
    // starts four 144-twip cells further on.
    EXPECT_WORD_AT(page, QStringLiteral("Page"), m + 8640 + 4 * 144, 240);
    EXPECT_WORD_AT(page, QStringLiteral("File:"), m, 720);
    // "File: " is six characters, so the title starts six cells after the margin.
    EXPECT_WORD_AT(page, QStringLiteral("songs.gcc"), m + 6 * 144, 720);
    // C m7 at row 1, column 2, fingered as the barre at fret 5, mirrored for the left hand:
    // marks 112431 from string 1, finger 1 across the first fret space.
    const int left = m + 720 + 2 * 2160;
    const int dy = 2655;
    // "C m7" is centred on its column; its second word starts two characters in.
    EXPECT_WORD_AT(page, QStringLiteral("m7"), m + 2 * 2160 + 1080 - 4 * 72 + 2 * 144, 1440 + dy);
    EXPECT_WORD_AT(page, QStringLiteral("V"), m + 2 * 2160 + 3 * 144, 2010 + dy);
    EXPECT_WORD_AT(page, QStringLiteral("112431"), left - 72, 1680 + dy);
    EXPECT_WORD_AT(page, QStringLiteral("111111"), left - 72, 2010 + dy);
    // "of" is the twelfth character of "    Page 1 of 2", which is index 11.
    EXPECT_WORD_AT(pages[1], QStringLiteral("of"), m + 8640 + 11 * 144, 240);
}

TEST(PdfFile, NothingIsWrittenUnlessTheWholeFileIs) {
    TemporaryFolder folder;
    WriteWholeFile(folder / "kept.pdf", "old");

    // A destination callback that returns nullopt means no file was chosen: printing returns false
    // and the output reports that it was cancelled.
    PdfFileOutput declined(QStringLiteral("t"), DefaultPdfPageSize(), [] { return std::nullopt; });
    EXPECT_FALSE(PrintBlankChordChart(declined, kMarginLeft, 1));
    EXPECT_TRUE(declined.cancelled());
    EXPECT_EQ(declined.Finish(), std::nullopt);

    // The folder "missing" does not exist, so the pages print without trouble and only Finish
    // fails. destination still reports the chosen path.
    const QString unwritable = pathOf(folder / "missing" / "blank.pdf");
    PdfFileOutput failing(QStringLiteral("t"), DefaultPdfPageSize(), [&] { return unwritable; });
    EXPECT_TRUE(PrintBlankChordChart(failing, kMarginLeft, 1));
    EXPECT_NE(failing.Finish(), std::nullopt);
    EXPECT_EQ(failing.destination(), unwritable);

    const QString kept = pathOf(folder / "kept.pdf");
    // An output that was never printed to finishes without error and leaves kept.pdf untouched.
    PdfFileOutput unused(QStringLiteral("t"), DefaultPdfPageSize(), [&] { return kept; });
    EXPECT_EQ(unused.Finish(), std::nullopt);

    // Only kept.pdf, still holding "old", may remain, which proves the failing and the unused
    // outputs wrote nothing.
    EXPECT_EQ(FolderContents(folder.path()),
              (std::map<std::string, std::string>{{"kept.pdf", "old"}}));
}

// A printer job arrives as a PDF file named after the job; its text is drawn as shapes, so
// only the pages are counted here.
class PrinterJobsOnCups : public testing::Test {
protected:
    // home_ is an optional so that the test CUPS home is built only after FBS_REQUIRE_CUPS has let
    // the test go on.
    void SetUp() override {
        FBS_REQUIRE_CUPS();
        home_.emplace();
    }
    void TearDown() override {
        // Printed files are named after the job, so this removes them even when the test failed
        // part way through.
        for (const std::filesystem::path& file : PrintedFiles(job))
            std::filesystem::remove(file);
    }

    // The files of the job once the queue is empty and all have arrived.
    std::vector<std::filesystem::path> waitForFiles(std::size_t count) const {
        // Polls every 100 ms for up to 60 seconds until `lpstat -o` prints nothing and at least
        // `count` files exist. At the deadline it returns whatever has arrived, so the caller's
        // size check reports the shortfall.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            if (RunCupsTool(QStringLiteral("lpstat"), {QStringLiteral("-o")}) == QString() &&
                PrintedFiles(job).size() >= count)
                return PrintedFiles(job);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return PrintedFiles(job);
    }

    // The process id and the current time make the job name unique, so that printed files from
    // other runs are never counted.
    const QString job = QStringLiteral("fbs-printing-%1-%2")
                            .arg(::getpid())
                            .arg(QDateTime::currentMSecsSinceEpoch());

private:
    std::optional<CupsTestHome> home_;
};

TEST_F(PrinterJobsOnCups, EveryChartPageIsAJobOfItsOwn) {
    QtSystemPrinter printer;
    // Orientation 1 is the value a printer must report for printing to go ahead; the landscape
    // test uses 2.
    EXPECT_EQ(printer.Orientation(), 1);
    // The callback is asked for a file only when no printer exists, so any call fails the test.
    const std::unique_ptr<PrintOutput> output = printer.Open(job, [] {
        ADD_FAILURE() << "asked for a PDF file although a printer exists";
        return std::nullopt;
    });
    // The output's destination is the name of the CUPS queue it prints to.
    EXPECT_EQ(output->destination(), QStringLiteral("PDF"));
    ASSERT_TRUE(PrintChordChart(*output, ChartEntries(26), {}));
    ASSERT_EQ(output->Finish(), std::nullopt);

    // Twenty-six entries make two pages. Each page arrives as its own job file holding exactly one
    // page.
    const std::vector<std::filesystem::path> files = waitForFiles(2);
    ASSERT_EQ(files.size(), 2U);
    for (const std::filesystem::path& file : files)
        EXPECT_EQ(PdfWords(pathOf(file)).size(), 1U) << file;
}

} // namespace
} // namespace fbs::test
