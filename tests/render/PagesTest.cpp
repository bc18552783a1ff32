/*
 * Drives the page printers (chord charts, blank charts, staff paper and PrintCopy's choice between
 * them) through a RecordingPrinter, then reads each recorded page's Print, Line and DrawWidth
 * calls to check positions in twips. The helpers filter calls by op in drawing order, and textAt
 * looks up a print by its exact position. The tests cover several things: 25-slot pagination, with
 * one ended job per page; headings and rules; fingering and mirroring; the right margin's shift;
 * pen width per page; damaged entries; stopping on a refused page; and staff lines and barlines.
 */
#include "render/Pages.h"

#include "tests/support/PrintFixtures.h"

#include <gtest/gtest.h>

namespace fbs::test {
namespace {

// Expected x positions are written as offsets from the left margin, so the checks follow
// kMarginLeft rather than a fixed number.
constexpr int m = kMarginLeft;

struct Printed {
    int x;
    int y;
    QString text;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of prints, and PrintTo below
    // makes failures read as "x,y 'text'".
    bool operator==(const Printed&) const = default;
};

void PrintTo(const Printed& printed, std::ostream* out) {
    *out << printed.x << "," << printed.y << " '" << printed.text.toStdString() << "'";
}

// Keeps only Print calls, in drawing order, with x1 and y1 as the text's top-left position.
std::vector<Printed> printsOf(const RecordingSurface& page) {
    std::vector<Printed> prints;
    for (const RecordingSurface::Call& call : page.calls) {
        if (call.op == QLatin1String("Print"))
            prints.push_back({call.x1, call.y1, call.text});
    }
    return prints;
}

// Keeps only Line calls, in drawing order, with the QLineF as recorded.
std::vector<QLineF> linesOf(const RecordingSurface& page) {
    std::vector<QLineF> lines;
    for (const RecordingSurface::Call& call : page.calls) {
        if (call.op == QLatin1String("Line"))
            lines.push_back(call.line);
    }
    return lines;
}

// Compares whole QLineF values, so direction counts: a line recorded right to left does not match
// the left-to-right line with the same ends.
bool contains(const std::vector<QLineF>& lines, const QLineF& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Returns the first print at exactly (x, y). nullopt means nothing was printed there, while an
// empty QString means an empty text was printed, which the damaged-entry test relies on.
std::optional<QString> textAt(const RecordingSurface& page, int x, int y) {
    for (const Printed& printed : printsOf(page)) {
        if (printed.x == x && printed.y == y)
            return printed.text;
    }
    return std::nullopt;
}

// Collects each DrawWidth call's x1, which carries the pen width. Tests expect exactly one entry
// per page, equal to the chosen intensity.
std::vector<int> drawWidths(const RecordingSurface& page) {
    std::vector<int> widths;
    for (const RecordingSurface::Call& call : page.calls) {
        if (call.op == QLatin1String("DrawWidth"))
            widths.push_back(call.x1);
    }
    return widths;
}

// The slots of the chord-chart grid: diagram left string and vertical offset.
int chartLeft(int margin, int column) {
    // Column 0's left string sits at m + 720, and columns are 2160 apart. For example, column 2
    // gives m + 5040.
    return margin + 720 + 2160 * column;
}
// Rows are 2655 apart, so row 1 moves everything down 2655.
int chartDy(int row) {
    return 2655 * row;
}

// Uses EXPECT rather than ASSERT, so a failed print still returns the record for the remaining
// checks.
PrintRecord printChart(const std::vector<std::string>& entries, const ChartPageSetup& setup) {
    PrintRecord record;
    RecordingPrinter printer(record);
    EXPECT_TRUE(PrintChordChart(printer, entries, setup));
    return record;
}

// The empty name lines of a chart page: 720 twips long, 270 above a nut.
int emptySlots(const RecordingSurface& page) {
    // Counts horizontal lines exactly 720 long at y = 1680 + 2655 × row, which only the name lines
    // of empty slots hit. The untitled rule at 960 is 10800 long, and grid lines sit lower in the
    // slot.
    int count = 0;
    for (const QLineF& line : linesOf(page)) {
        const int y = static_cast<int>(line.y1());
        if (line.dy() == 0 && line.dx() == 720 && (y - 1680) % 2655 == 0)
            ++count;
    }
    return count;
}

struct Pagination {
    int chords;
    int pages;
    int chordsOnLastPage;
};

void PrintTo(const Pagination& pagination, std::ostream* out) {
    *out << pagination.chords << " chords";
}

class ChartPagination : public testing::TestWithParam<Pagination> {};

// Each page holds 25 slots and is ended as its own job, so endDocs equals the page count. The
// label "Page 1 of 2" has 11 characters and is padded with four spaces to 15. An empty slot adds a
// name line to its 12 grid lines, so subtracting emptySlots leaves 301 on every page, the extra
// one being the rule of an untitled page.
TEST_P(ChartPagination, FillsTwentyFiveSlotsAPageAndEndsEachPageAsAJob) {
    const Pagination& expected = GetParam();
    const PrintRecord record = printChart(ChartEntries(expected.chords), {});
    ASSERT_EQ(static_cast<int>(record.pages.size()), expected.pages);
    EXPECT_EQ(record.endDocs, expected.pages);
    EXPECT_EQ(ChartPageCount(expected.chords), expected.pages);
    for (int p = 0; p < expected.pages; ++p) {
        const QString pageText = QStringLiteral("Page %1 of %2").arg(p + 1).arg(expected.pages);
        EXPECT_EQ(textAt(record.pages[p], m + 8640, 240),
                  QString(15 - pageText.size(), QLatin1Char(' ')) + pageText);
        // Every slot has its diagram: 25 grids of 12 lines, plus the rule of an untitled page.
        const auto lines = linesOf(record.pages[p]);
        EXPECT_EQ(static_cast<int>(lines.size()) - emptySlots(record.pages[p]), 25 * 12 + 1);
    }
    EXPECT_EQ(emptySlots(record.pages.back()), 25 - expected.chordsOnLastPage);
}

// The counts are one chord, exactly one full page, one over a page, and two full pages plus one.
// For example, 26 chords give 2 pages with 24 empty slots on the last.
INSTANTIATE_TEST_SUITE_P(Counts, ChartPagination,
                         testing::Values(Pagination{1, 1, 1}, Pagination{25, 1, 25},
                                         Pagination{26, 2, 1}, Pagination{51, 3, 1}));

// Entry i lands on page i / 25, row (i % 25) / 5, column i % 5, so index 7 is row 1, column 2, and
// index 25 opens page 2.
TEST(ChordChartPages, ChordsRunOnAcrossPagesRowByRow) {
    const std::vector<std::string> entries = ChartEntries(27);
    const PrintRecord record = printChart(entries, {});
    // Chord 8 (index 7) sits in row 1, column 2; chord 26 starts page 2 top left.
    const auto nameAt = [&](int page, int row, int column, const std::string& entry) {
        // A name is centred on its slot: the centre m + 2160 × column + 1080, less 72 twips (half
        // a 144-twip character) per character, at y 1440 plus the row offset.
        const QString name = PrintedChordName(entry);
        return textAt(record.pages[page], m + 2160 * column + 1080 - 72 * name.size(),
                      1440 + chartDy(row)) == name;
    };
    EXPECT_TRUE(nameAt(0, 0, 0, entries[0]));
    EXPECT_TRUE(nameAt(0, 1, 2, entries[7]));
    EXPECT_TRUE(nameAt(0, 4, 4, entries[24]));
    EXPECT_TRUE(nameAt(1, 0, 0, entries[25]));
    EXPECT_TRUE(nameAt(1, 0, 1, entries[26]));
    EXPECT_EQ(PrintedChordName(entries[0]), QStringLiteral("A"));
    EXPECT_EQ(PrintedChordName(EntryFor(2, 4, 3, kOpenC)), QStringLiteral("Bb m7"));
}

struct Heading {
    QString fileTitle;
    std::optional<QString> fileLine; // nothing: the rule at 960 instead
};

void PrintTo(const Heading& heading, std::ostream* out) {
    if (heading.fileTitle.isEmpty())
        *out << "untitled";
    else
        *out << "a file title of " << heading.fileTitle.size() << " characters";
}

class ChartHeading : public testing::TestWithParam<Heading> {};

// With a title, "File: " and the title are printed at (m, 720). Without one, a rule from m to m +
// 10800 is drawn at 960 instead. Exactly one of the two appears.
TEST_P(ChartHeading, NamesTheFileAtLineThreeOrDrawsTheRuleAtLineFour) {
    const Heading& expected = GetParam();
    const PrintRecord record = printChart(ChartEntries(1), {.fileTitle = expected.fileTitle});
    const RecordingSurface& page = record.pages.front();
    EXPECT_EQ(textAt(page, m, 720), expected.fileLine);
    EXPECT_EQ(contains(linesOf(page), QLineF(m, 960, m + 10800, 960)), !expected.fileLine);
}

// Name64 has 64 characters and prints whole. Name65 has 65, so it is cut to its first 61 and given
// "...", which keeps the printed title at 64 characters.
const QString Name64 = QString(60, QLatin1Char('n')) + QStringLiteral(".gcc");
const QString Name65 = QStringLiteral("a") + Name64;

INSTANTIATE_TEST_SUITE_P(
    Files, ChartHeading,
    testing::Values(Heading{QString(), std::nullopt},
                    Heading{QStringLiteral("songs.gcc"), QStringLiteral("File: songs.gcc")},
                    Heading{Name64, QStringLiteral("File: ") + Name64},
                    Heading{Name65,
                            QStringLiteral("File: ") + Name65.left(61) + QStringLiteral("...")}));

// fingering 1 means left-handed. topLeft is the text expected at (m, 240): the left-handed note,
// or nothing.
struct Hand {
    int fingering;
    QString marks;
    std::array<QString, 5> fingerRows;
    std::optional<QString> topLeft;
};

void PrintTo(const Hand& hand, std::ostream* out) {
    *out << (hand.fingering == 1 ? "left-handed" : "right-handed");
}

class ChartFingering : public testing::TestWithParam<Hand> {};

// C major, x32010: the marks and fingers of the slot in row 1, column 2.
TEST_P(ChartFingering, MarksAndFingersSitOnTheirStringsInFingeringOrder) {
    const Hand& hand = GetParam();
    std::vector<std::string> entries = ChartEntries(8);
    entries[7] = EntryFor(4, 1, 1, kOpenC);
    ChartPageSetup setup;
    setup.fingering = hand.fingering;
    const PrintRecord record = printChart(entries, setup);
    const RecordingSurface& page = record.pages.front();
    const int x = chartLeft(m, 2) - 72;
    const int dy = chartDy(1);
    EXPECT_EQ(textAt(page, m + 4320 + 1080 - 72, 1440 + dy), QStringLiteral("C"));
    EXPECT_EQ(textAt(page, m + 4320, 2010 + dy), QStringLiteral("    "));
    EXPECT_EQ(textAt(page, x, 1680 + dy), hand.marks);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(textAt(page, x, 2010 + dy + 345 * row), hand.fingerRows[row]) << row;
    EXPECT_EQ(textAt(page, m, 240), hand.topLeft);
}

// Right-handed, finger 1 of x32010 sits in the fifth column. Left-handed, the marks and every
// finger row read reversed, and the page's top left carries the note.
INSTANTIATE_TEST_SUITE_P(Hands, ChartFingering,
                         testing::Values(Hand{0,
                                              QStringLiteral("x32o1o"),
                                              {QStringLiteral("    1 "), QStringLiteral("  2   "),
                                               QStringLiteral(" 3    "), QStringLiteral("      "),
                                               QStringLiteral("      ")},
                                              std::nullopt},
                                         Hand{1,
                                              QStringLiteral("o1o23x"),
                                              {QStringLiteral(" 1    "), QStringLiteral("   2  "),
                                               QStringLiteral("    3 "), QStringLiteral("      "),
                                               QStringLiteral("      ")},
                                              QStringLiteral("(Left-handed fingering)")}));

// The shape's first character sets the base fret, and the numeral is printed right-aligned in four
// characters at (m, 2010). Base fret 1 prints four blanks rather than I.
TEST(ChordChartPages, BaseFretIsARightAlignedRomanNumeral) {
    const std::vector<std::pair<char, QString>> cases{{'1', QStringLiteral("    ")},
                                                      {'5', QStringLiteral("   V")},
                                                      {'C', QStringLiteral(" XII")}};
    for (const auto& [baseFret, numeral] : cases) {
        std::string shape = kBarreAt5;
        shape[0] = baseFret;
        const PrintRecord record = printChart({EntryFor(1, 1, 1, shape)}, {});
        EXPECT_EQ(textAt(record.pages.front(), m, 2010), numeral) << baseFret;
    }
}

// Twenty-six entries, left-handed fingering and a title make two pages with a heading and the
// left-handed note, so the shift is checked on every kind of call. DrawWidth is skipped because
// its x1 holds the pen width, not a position; every other call must keep its y and text and move
// 720 left.
TEST(ChordChartPages, MarginOnTheRightMovesEverythingSevenHundredTwentyTwipsLeft) {
    const std::vector<std::string> entries = ChartEntries(26);
    const ChartPageSetup left{.margin = kMarginLeft, .fingering = 1, .fileTitle = "a.gcc"};
    ChartPageSetup right = left;
    right.margin = kMarginRight;
    const PrintRecord shifted = printChart(entries, right);
    const PrintRecord original = printChart(entries, left);
    ASSERT_EQ(shifted.pages.size(), original.pages.size());
    for (std::size_t p = 0; p < original.pages.size(); ++p) {
        const QList<RecordingSurface::Call>& from = original.pages[p].calls;
        const QList<RecordingSurface::Call>& to = shifted.pages[p].calls;
        ASSERT_EQ(from.size(), to.size());
        for (qsizetype i = 0; i < from.size(); ++i) {
            if (from[i].op == QLatin1String("DrawWidth"))
                continue;
            if (from[i].op == QLatin1String("Line")) {
                EXPECT_EQ(to[i].line, from[i].line.translated(-720, 0)) << i;
            }
            EXPECT_EQ(to[i].x1, from[i].x1 - 720) << i;
            EXPECT_EQ(to[i].y1, from[i].y1) << i;
            EXPECT_EQ(to[i].text, from[i].text) << i;
        }
    }
}

// Thirty chords make two pages. Each page carries exactly one DrawWidth of the intensity, so the
// width is set per page and not once per job.
TEST(ChordChartPages, EveryPageIsDrawnWithTheIntensityAsPenWidth) {
    ChartPageSetup setup;
    setup.intensity = 4;
    const PrintRecord record = printChart(ChartEntries(30), setup);
    for (const RecordingSurface& page : record.pages)
        EXPECT_EQ(drawWidths(page), std::vector<int>{4});
}

// An empty entry prints an empty name at the slot centre. "Em (2)" prints only "Em", two
// characters left of centre (1080 − 144). Eighty tildes are cut to 15 characters, centred as 1080
// − 72 × 15.
TEST(ChordChartPages, DamagedEntriesPrintWhatTheyHoldAndNothingMore) {
    const std::vector<std::string> entries{"", "Em (2)", std::string(80, '~')};
    const PrintRecord record = printChart(entries, {});
    const RecordingSurface& page = record.pages.front();
    EXPECT_EQ(textAt(page, m + 1080, 1440), QString());
    EXPECT_EQ(textAt(page, m + 2160 + 1080 - 144, 1440), QStringLiteral("Em"));
    EXPECT_EQ(textAt(page, m + 4320 + 1080 - 72 * 15, 1440), QString(15, QLatin1Char('~')));
    // Unreadable marks and fingers print as blanks, never as stray characters.
    EXPECT_EQ(textAt(page, chartLeft(m, 2) - 72, 1680), QStringLiteral("      "));
    EXPECT_EQ(textAt(page, chartLeft(m, 2) - 72, 2010), QStringLiteral("      "));
    // The third slot's numeral is printed as empty text rather than blanks.
    EXPECT_EQ(textAt(page, m + 4320, 2010), QString());
}

// Sixty chords would need three pages. Once the printer refuses a page, PrintChordChart returns
// false, and only the page before the refusal is recorded and ended.
TEST(StopsWhenThePrinterDoes, NoPageAfterARefusedOne) {
    PrintRecord record;
    RecordingPrinter printer(record);
    printer.refuseFromPage = 1;
    EXPECT_FALSE(PrintChordChart(printer, ChartEntries(60), {}));
    EXPECT_EQ(record.pages.size(), 1U);
    EXPECT_EQ(record.endDocs, 1);
}

// The blank chart prints no text, sets the pen width once, and draws one rule at 720 plus 16
// diagrams of 13 lines each: 6 frets, 6 strings and a name line.
TEST(BlankChordChart, SixteenEmptyDiagramsWithNameLinesUnderARuleAndNoText) {
    PrintRecord record;
    RecordingPrinter printer(record);
    ASSERT_TRUE(PrintBlankChordChart(printer, m, 3));
    ASSERT_EQ(record.pages.size(), 1U);
    EXPECT_EQ(record.endDocs, 1);
    const RecordingSurface& page = record.pages.front();
    EXPECT_TRUE(printsOf(page).empty());
    EXPECT_EQ(drawWidths(page), std::vector<int>{3});
    const std::vector<QLineF> lines = linesOf(page);
    EXPECT_EQ(lines.size(), 1U + 16U * 13U);
    EXPECT_TRUE(contains(lines, QLineF(m, 720, m + 10800, 720)));

    // Row 1, column 2: left string at m + 990 + 5400, nut at 1950 + 3540.
    const int left = m + 990 + 5400;
    // Fret lines run 720 across, 345 apart from the nut down. Strings run 144 apart, each 1815
    // long.
    const int nut = 1950 + 3540;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(contains(lines, QLineF(left, nut + 345 * i, left + 720, nut + 345 * i))) << i;
        EXPECT_TRUE(contains(lines, QLineF(left + 144 * i, nut, left + 144 * i, nut + 1815))) << i;
    }
    EXPECT_TRUE(contains(lines, QLineF(left, nut - 270, left + 720, nut - 270)));
}

// Vertical lines by staff (0-9), as x positions, in drawing order.
std::array<std::vector<double>, 10> barlines(const RecordingSurface& page, int lines) {
    std::array<std::vector<double>, 10> staves;
    for (const QLineF& line : linesOf(page)) {
        if (line.dx() != 0)
            continue;
        // The first staff's top at 1530 maps to 0, and the tenth staff's top at 1530 + 9 × 1275
        // maps to 9.
        const int staff = (static_cast<int>(line.y1()) - 1530) / 1275;
        EXPECT_EQ(line.dy(), 120 * (lines - 1));
        staves[static_cast<std::size_t>(staff)].push_back(line.x1());
    }
    return staves;
}

std::vector<double> shifted(std::vector<double> xs) {
    for (double& x : xs)
        x += m;
    return xs;
}

// The x positions are offsets from the margin, and shifted adds m before comparing.
struct Measures {
    int lines;
    int perStaff;
    int onFirstStaff;
    std::vector<double> firstStaff; // from the margin
    std::vector<double> otherStaves;
};

void PrintTo(const Measures& measures, std::ostream* out) {
    *out << measures.lines << " lines, " << measures.perStaff << " measures, "
         << measures.onFirstStaff << " on the first staff";
}

class StaffMeasures : public testing::TestWithParam<Measures> {};

// Barlines split the 10710-twip staff into equal measures. Four measures give a barline every
// 2677.5, and three on the first staff give one every 3570.
TEST_P(StaffMeasures, BarlinesDivideEachStaffIntoEqualMeasures) {
    const Measures& expected = GetParam();
    PrintRecord record;
    RecordingPrinter printer(record);
    StaffPageSetup setup;
    setup.lines = expected.lines;
    setup.measuresPerStaff = expected.perStaff;
    setup.measuresOnFirstStaff = expected.onFirstStaff;
    ASSERT_TRUE(PrintStaffPage(printer, setup));
    ASSERT_EQ(record.pages.size(), 1U);
    EXPECT_EQ(record.endDocs, 1);
    const auto staves = barlines(record.pages.front(), expected.lines);
    EXPECT_EQ(staves[0], shifted(expected.firstStaff));
    for (std::size_t staff = 1; staff < staves.size(); ++staff)
        EXPECT_EQ(staves[staff], shifted(expected.otherStaves)) << staff;
}

// Five-line paper omits the first staff's opening barline at 0, while six-line paper draws it. One
// measure per staff leaves just the closing barline on the first staff.
INSTANTIATE_TEST_SUITE_P(
    Pages, StaffMeasures,
    testing::Values(
        // Manuscript leaves the first staff open for a clef; tablature does not.
        Measures{5, 4, 2, {5355, 10710}, {0, 2677.5, 5355, 8032.5, 10710}},
        Measures{6, 4, 2, {0, 5355, 10710}, {0, 2677.5, 5355, 8032.5, 10710}},
        Measures{5, 1, 1, {10710}, {0, 10710}},
        Measures{6,
                 8,
                 3,
                 {0, 3570, 7140, 10710},
                 {0, 1338.75, 2677.5, 4016.25, 5355, 6693.75, 8032.5, 9371.25, 10710}}));

class StaffLines : public testing::TestWithParam<int> {};

TEST_P(StaffLines, TenStavesOfLinesOneHundredTwentyApart) {
    const int lines = GetParam();
    PrintRecord record;
    RecordingPrinter printer(record);
    StaffPageSetup setup;
    setup.lines = lines;
    setup.margin = kMarginRight;
    setup.intensity = 5;
    ASSERT_TRUE(PrintStaffPage(printer, setup));
    const RecordingSurface& page = record.pages.front();
    EXPECT_EQ(drawWidths(page), std::vector<int>{5});
    std::vector<QLineF> expected;
    for (int staff = 0; staff < 10; ++staff) {
        for (int line = 0; line < lines; ++line) {
            const int y = 1530 + 1275 * staff + 120 * line;
            expected.emplace_back(0, y, 10710, y);
        }
    }
    std::vector<QLineF> horizontal;
    for (const QLineF& line : linesOf(page)) {
        // The y1() > 720 test leaves out the heading rule at 720, so only staff lines are
        // compared.
        if (line.dy() == 0 && line.y1() > 720)
            horizontal.push_back(line);
    }
    EXPECT_EQ(horizontal, expected);
    EXPECT_EQ(horizontal.back().y1(), lines == 5 ? 13485 : 13605);
}

INSTANTIATE_TEST_SUITE_P(ManuscriptAndTablature, StaffLines, testing::Values(5, 6));

struct Title {
    QString title;
    std::optional<Printed> heading; // nothing: the rule
};

void PrintTo(const Title& title, std::ostream* out) {
    *out << "title '" << title.title.toStdString() << "'";
}

class StaffHeading : public testing::TestWithParam<Title> {};

// A title is centred at m + 5400 − 72 × length, so "Etude" sits 360 left of centre. A title of
// only spaces counts as none and gets the rule.
TEST_P(StaffHeading, CentresTheTitleOnLineTwoOrDrawsARule) {
    const Title& expected = GetParam();
    PrintRecord record;
    RecordingPrinter printer(record);
    StaffPageSetup setup;
    setup.lines = kTablatureLines;
    setup.title = expected.title;
    ASSERT_TRUE(PrintStaffPage(printer, setup));
    const RecordingSurface& page = record.pages.front();
    const std::vector<Printed> prints = printsOf(page);
    EXPECT_EQ(prints,
              expected.heading ? std::vector<Printed>{*expected.heading} : std::vector<Printed>{});
    // The staff rule is 10710 long, 90 shorter than the chord chart's.
    EXPECT_EQ(contains(linesOf(page), QLineF(m, 720, m + 10710, 720)), !expected.heading);
}

// At 75 characters the centring offset 72 × 75 equals 5400, so the title starts exactly at the
// margin.
const QString Title75 = QString(75, QLatin1Char('T'));

INSTANTIATE_TEST_SUITE_P(
    Titles, StaffHeading,
    testing::Values(Title{QString(), std::nullopt}, Title{QStringLiteral("   "), std::nullopt},
                    Title{QStringLiteral("Etude"),
                          Printed{m + 5400 - 360, 240, QStringLiteral("Etude")}},
                    Title{Title75, Printed{m, 240, Title75}}));

// CurrentDocument and BlankChordChart use chordIntensity, while both staff papers use
// manuscriptIntensity. Only the current document uses the 30 entries, making two pages; the other
// documents print one. A job is named after the file only for the current document.
TEST(PrintCopy, PrintsTheChosenDocumentWithItsOwnIntensity) {
    PrintChoice choice;
    choice.chordIntensity = 2;
    choice.manuscriptIntensity = 4;
    const std::vector<std::pair<int, int>> documents{
        {CurrentDocument, 2}, {BlankChordChart, 2}, {ManuscriptPaper, 4}, {TablaturePaper, 4}};
    for (const auto& [document, intensity] : documents) {
        PrintRecord record;
        RecordingPrinter printer(record);
        PrintChoice chosen = choice;
        chosen.document = document;
        ASSERT_TRUE(PrintCopy(printer, chosen, ChartEntries(30)));
        EXPECT_EQ(record.pages.size(), document == CurrentDocument ? 2U : 1U);
        EXPECT_EQ(drawWidths(record.pages.front()), std::vector<int>{intensity}) << document;
    }
    EXPECT_EQ(PrintJobName(CurrentDocument, QStringLiteral("a.gcc")), QStringLiteral("a.gcc"));
    EXPECT_EQ(PrintJobName(TablaturePaper, QStringLiteral("a.gcc")), QStringLiteral("Tablature"));
}

} // namespace
} // namespace fbs::test
