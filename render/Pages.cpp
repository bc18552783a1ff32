/*
 * Lays out the printed pages in twips, each on a surface that a PagePrinter hands out: chord
 * charts of 25 slots, a one-page blank chart of 16 slots, and manuscript or tablature staff paper.
 * A chart slot is placed from its grid's column and row pitch plus the margin. It then gets either
 * the plain diagram, with marks, numeral and finger digits written as text rows over its lines, or
 * the chord-book drawing. PrintCopy picks which page routine runs.
 */
#include "render/Pages.h"

#include "core/chart/ChordChart.h"
#include "core/fingering/ChordState.h"
#include "core/music/ChordSymbol.h"
#include "render/ChordBookDiagram.h"
#include "render/DiagramLayout.h"
#include "render/Twips.h"

#include <algorithm>
#include <string_view>

namespace fbs {

namespace {

const QColor Ink = Qt::black;

constexpr int PageWidth = 10800; // 75 characters: the widest any page content runs

// One chord diagram: six strings 144 twips apart, six fret lines 345 apart, and strings that
// run 90 twips past the last fret line.
constexpr int StringGap = 144;
// Five gaps of 144 make 720 twips from the first string to the last.
constexpr int DiagramWidth = StringGap * (kStringCount - 1);
constexpr int FretGap = 345;
// Five fret gaps of 345 plus 90 give 1815 twips.
constexpr int StringLength = FretGap * (kStringCount - 1) + 90;
constexpr int NutY = 1950;      // one inch and a bit: below the page heading
constexpr int NameLineY = 1680; // where a chord name is written by hand, 270 above the nut
constexpr int NameY = 1440;
constexpr int FirstFretSpaceY = 2010;
// 1950 + 1815 + 30 = 3795 twips down, before the slot's row offset is added.
constexpr int StringsY = NutY + StringLength + 30; // the tuning and capo, under the strings

// Sets out a page's slots: how many columns and rows there are, and how far apart the slots' left
// edges and tops lie.
struct PageGrid {
    int columns;
    int rows;
    int columnPitch;
    int rowPitch;
    // The diagram centred in its column, as a whole number of twips.
    constexpr int offset() const { return columnPitch / 2 - DiagramWidth / 2; }
};
constexpr PageGrid ChartGrid{5, 5, 2160, 2655};
constexpr PageGrid BlankGrid{4, 4, 2700, 3540};
static_assert(ChartGrid.columns * ChartGrid.rows == kChordsPerChartPage);
// For the chart, 2160/2 - 720/2 = 720; for the blank page, 1350 - 360 = 990. The build fails if
// the gaps change these values.
static_assert(ChartGrid.offset() == 720 && BlankGrid.offset() == 990);

// Where the diagram of one slot sits.
struct Slot {
    int left; // the left string
    // dx and dy move every fixed position of the first slot to this slot.
    int dx;
    int dy;
};

// On the chart with a 720 margin, row 1, column 2 gives dx 4320, dy 2655 and a left string at 720
// + 720 + 4320 = 5760.
Slot slotAt(const PageGrid& grid, int margin, int row, int column) {
    const int dx = column * grid.columnPitch;
    const int dy = row * grid.rowPitch;
    return {margin + grid.offset() + dx, dx, dy};
}

// Draws six fret lines from the nut down (their count taken from kStringCount), then six strings
// running 90 twips past the last fret line.
void drawDiagramGrid(Surface& page, const Slot& slot) {
    const int top = NutY + slot.dy;
    for (int i = 0; i < kStringCount; ++i) {
        const int y = top + FretGap * i;
        page.drawLine(slot.left, y, slot.left + DiagramWidth, y, Ink);
    }
    for (int j = 0; j < kStringCount; ++j) {
        const int x = slot.left + StringGap * j;
        page.drawLine(x, top, x, top + StringLength, Ink);
    }
}

// Draws the line where a name is written by hand; it is used for empty slots and on the blank
// chart.
void drawNameLine(Surface& page, const Slot& slot) {
    const int y = NameLineY + slot.dy;
    page.drawLine(slot.left, y, slot.left + DiagramWidth, y, Ink);
}

void drawFullWidthRule(Surface& page, int margin, int textLine) {
    // textLine counts text lines from the page top, so 4 puts the rule TextLine * 4 twips down.
    const int y = TextLine * textLine;
    page.drawLine(margin, y, margin + PageWidth, y, Ink);
}

int textWidth(const QString& text) {
    return CharWidth * static_cast<int>(text.size());
}

// A negative count gives an empty string, so an over-long text gets no padding.
QString blanks(qsizetype count) {
    return QString(std::max<qsizetype>(count, 0), QLatin1Char(' '));
}

QString marksRow(const DiagramLayout& layout) {
    QString row;
    for (const QString& mark : layout.marks)
        row += mark;
    return row;
}

// Writes one character per column, the finger's digit or a blank, so the row lines up under the
// marks row.
QString fingerRow(const DiagramLayout& layout, int fretRow) {
    QString row;
    for (const int finger : layout.fingers[static_cast<std::size_t>(fretRow)])
        row +=
            finger == kNoFinger ? QLatin1Char(' ') : QLatin1Char(static_cast<char>('0' + finger));
    return row;
}

// A chord's tuning and capo as printed under its diagram, within the column's width where it
// can be.
QString printedStrings(const TuningAndCapo& strings) {
    // Allows as many characters as one chart column's width, 2160 twips, holds.
    return StringsUnderDiagram(strings, ChartGrid.columnPitch / CharWidth);
}

void printChord(Surface& page, const Slot& slot, int margin, const std::string& entry,
                bool leftHanded) {
    const QString name = PrintedChordName(entry);
    // The name is centred on the column's middle. That is also the diagram's centre, margin + dx +
    // 1080, because offset centres the diagram in its column.
    page.drawText(margin + slot.dx + ChartGrid.columnPitch / 2 - textWidth(name) / 2,
                  NameY + slot.dy, name, Ink);

    const DiagramLayout layout = layOutDiagram(EntryDiagram(entry), leftHanded);
    // The position numeral sits at the column's left edge, level with the first fret space.
    page.drawText(margin + slot.dx, FirstFretSpaceY + slot.dy, layout.numeral, Ink);

    // Each character is centred on its string line.
    const int x = slot.left - CharWidth / 2;
    // The marks go on the name line, one character per string, above the nut.
    page.drawText(x, NameLineY + slot.dy, marksRow(layout), Ink);
    // Row r's digits sit FretGap * r below the first fret space, one text row in each fret space.
    for (int fretRow = 0; fretRow < kGridRows; ++fretRow)
        page.drawText(x, FirstFretSpaceY + slot.dy + FretGap * fretRow, fingerRow(layout, fretRow),
                      Ink);

    // The entry is read again here for its tuning and capo alone.
    const QString strings = printedStrings(ReadChordEntry(entry).strings);
    if (!strings.isEmpty())
        page.drawText(margin + slot.dx + ChartGrid.columnPitch / 2 - textWidth(strings) / 2,
                      StringsY + slot.dy, strings, Ink);
}

// The chord's symbol, as chord books name it ("Abm7"); the printed list name when the entry
// names no chord of the tables.
QString chordBookName(const std::string& entry, const ChordEntryFields& fields) {
    // The symbol is built from the root, accidental and formula fields. An empty result falls back
    // to the list name.
    const std::string symbol =
        WriteChordSymbol({fields.root, fields.accidentalFlag, fields.formula});
    return symbol.empty() ? PrintedChordName(entry) : QString::fromStdString(symbol);
}

// A chord drawn as a chord book draws it, centred in its slot below the name's line; an empty
// slot gets the empty grid to fill in by hand.
void drawChordBookSlot(Surface& page, const Slot& slot, int margin, const std::string* entry,
                       bool leftHanded) {
    // A null entry leaves the chord default-built: an empty name and default strings.
    ChordBookChord chord;
    if (entry != nullptr) {
        const ChordEntryFields fields = ReadChordEntry(*entry);
        chord = {chordBookName(*entry, fields), EntryDiagram(*entry), fields.strings};
    }
    const int centre = margin + slot.dx + ChartGrid.columnPitch / 2;
    // The diagram is centred on the column's middle using its own width, with its top at the
    // chart's name height.
    const QPoint topLeft(centre - ChordBookDiagramSize(chord).width() / 2, NameY + slot.dy);
    DrawChordBookDiagram(page, topLeft, chord, leftHanded);
}

QString printedFileTitle(const QString& title) {
    constexpr qsizetype Longest = 64;
    // A 70-character title becomes its first 61 characters plus "...", 64 in all.
    return title.size() > Longest ? title.left(Longest - 3) + QStringLiteral("...") : title;
}

void printChartHeading(Surface& page, int pageNumber, int pages, const ChartPageSetup& setup) {
    const int m = setup.margin;
    if (setup.fingering == 1)
        page.drawText(m, TextLine, QStringLiteral("(Left-handed fingering)"), Ink);
    // Right-aligned in 15 characters, ending at the page's right edge.
    const QString pageText = QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pages);
    // 60 characters in plus 15 ends at 75, the page width. "Page 3 of 12" has 12 characters, so it
    // gets 3 blanks in front.
    page.drawText(m + 60 * CharWidth, TextLine, blanks(15 - pageText.size()) + pageText, Ink);
    if (setup.fileTitle.isEmpty())
        drawFullWidthRule(page, m, 4);
    else
        page.drawText(m, TextLine * 3, QStringLiteral("File: ") + printedFileTitle(setup.fileTitle),
                      Ink);
}

} // namespace

QString PrintedChordName(const std::string& entry) {
    // The list name is the first kListNameWidth characters. Everything from the first "(" is
    // dropped, and then the blanks are trimmed. With no "(", find gives npos and substr keeps the
    // whole name.
    const std::string_view listName = std::string_view(entry).substr(0, kListNameWidth);
    const std::string_view name = listName.substr(0, listName.find('('));
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())).trimmed();
}

bool PrintChordChart(PagePrinter& printer, const std::vector<std::string>& entries,
                     const ChartPageSetup& setup) {
    const int pages = ChartPageCount(static_cast<int>(entries.size()));
    // next advances once per filled slot, so page 2 starts at entry 25, and slots past the last
    // entry are drawn empty.
    std::size_t next = 0; // runs on across pages
    for (int pageNumber = 1; pageNumber <= pages; ++pageNumber) {
        Surface* page = printer.StartPage();
        // A null page stops the job: the remaining pages are not printed and false is returned.
        if (page == nullptr)
            return false;
        // The pen width is the chosen intensity, set on each page before anything is drawn.
        page->setPenWidth(setup.intensity);
        printChartHeading(*page, pageNumber, pages, setup);
        for (int row = 0; row < ChartGrid.rows; ++row) {
            for (int column = 0; column < ChartGrid.columns; ++column) {
                const Slot slot = slotAt(ChartGrid, setup.margin, row, column);
                const std::string* entry = next < entries.size() ? &entries[next++] : nullptr;
                // The chord-book style draws its own grid, so the plain grid and name line are
                // skipped.
                if (setup.style == ChordBookChart) {
                    drawChordBookSlot(*page, slot, setup.margin, entry, setup.fingering == 1);
                    continue;
                }
                drawDiagramGrid(*page, slot);
                if (entry != nullptr)
                    printChord(*page, slot, setup.margin, *entry, setup.fingering == 1);
                else
                    drawNameLine(*page, slot);
            }
        }
        printer.EndDoc();
    }
    return true;
}

bool PrintBlankChordChart(PagePrinter& printer, int margin, int intensity) {
    Surface* page = printer.StartPage();
    if (page == nullptr)
        return false;
    page->setPenWidth(intensity);
    drawFullWidthRule(*page, margin, 3);
    for (int row = 0; row < BlankGrid.rows; ++row) {
        for (int column = 0; column < BlankGrid.columns; ++column) {
            const Slot slot = slotAt(BlankGrid, margin, row, column);
            drawDiagramGrid(*page, slot);
            drawNameLine(*page, slot);
        }
    }
    printer.EndDoc();
    return true;
}

bool PrintStaffPage(PagePrinter& printer, const StaffPageSetup& setup) {
    constexpr int Staves = 10;
    constexpr int FirstStaffTop = 1530;
    constexpr int StaffPitch = 1275;
    constexpr int LineSpacing = 120;
    constexpr int StaffLength = 10710;

    Surface* page = printer.StartPage();
    if (page == nullptr)
        return false;
    const int m = setup.margin;
    page->setPenWidth(setup.intensity);
    if (setup.title.trimmed().isEmpty())
        page->drawLine(m, TextLine * 3, m + StaffLength, TextLine * 3, Ink);
    else
        page->drawText(m + PageWidth / 2 - textWidth(setup.title) / 2, TextLine, setup.title, Ink);

    // The staff height is the span between its first and last lines: five lines would span 4 * 120
    // = 480 twips.
    const int height = LineSpacing * (setup.lines - 1);
    for (int staff = 1; staff <= Staves; ++staff) {
        int y = FirstStaffTop + StaffPitch * (staff - 1);
        // Measures are held to 1-8, so 0 becomes 1 and 12 becomes 8.
        const int measures =
            std::clamp(staff == 1 ? setup.measuresOnFirstStaff : setup.measuresPerStaff, 1, 8);
        // A manuscript page's first staff is left open, where a clef and key go.
        if (!(setup.lines == kManuscriptLines && staff == 1))
            page->drawLine(m, y, m, y + height, Ink);
        // Four measures give 2677.5 twips each; drawLineF keeps the fraction, so the last bar line
        // lands at the staff's end.
        const double measureLength = static_cast<double>(StaffLength) / measures;
        for (int i = 1; i <= measures; ++i) {
            const double x = m + measureLength * i;
            page->drawLineF(QPointF(x, y), QPointF(x, y + height), Ink);
        }
        // y steps down through the staff's lines here, which is why it is recomputed from the
        // staff number at the top of each pass.
        for (int line = 0; line < setup.lines; ++line, y += LineSpacing)
            page->drawLine(m, y, m + StaffLength, y, Ink);
    }
    printer.EndDoc();
    return true;
}

// The blank chart and the staff papers have fixed names; any other document uses documentTitle.
QString PrintJobName(int document, const QString& documentTitle) {
    switch (document) {
    case BlankChordChart:
        return QStringLiteral("Blank Chord Chart");
    case ManuscriptPaper:
        return QStringLiteral("Manuscript");
    case TablaturePaper:
        return QStringLiteral("Tablature");
    default:
        return documentTitle;
    }
}

bool PrintCopy(PagePrinter& printer, const PrintChoice& choice,
               const std::vector<std::string>& entries) {
    // Any document other than the current one or the blank chart is staff paper, manuscript or
    // tablature, as the document choice says.
    switch (choice.document) {
    case CurrentDocument:
        return PrintChordChart(printer, entries,
                               {.margin = choice.margin,
                                .fingering = choice.fingering,
                                .intensity = choice.chordIntensity,
                                .fileTitle = choice.fileTitle,
                                .style = choice.chartStyle});
    case BlankChordChart:
        return PrintBlankChordChart(printer, choice.margin, choice.chordIntensity);
    default:
        return PrintStaffPage(
            printer,
            {.lines = choice.document == ManuscriptPaper ? kManuscriptLines : kTablatureLines,
             .margin = choice.margin,
             .measuresPerStaff = choice.measuresPerStaff,
             .measuresOnFirstStaff = choice.measuresOnFirstStaff,
             .title = choice.title,
             .intensity = choice.manuscriptIntensity});
    }
}

} // namespace fbs
