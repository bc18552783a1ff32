#pragma once

// The printed pages: chord-chart documents, 25 chord diagrams to a page, and the blank papers
// (16 empty diagrams, manuscript and tablature staves). Every position is in twips from the
// top-left corner of the printable area, and every text is laid out at a fixed pitch of 144
// twips a character and 240 twips a line, so no page ever measures its font.

#include "core/chart/ChartPaging.h"
#include "render/Surface.h"

#include <QString>
#include <string>
#include <vector>

namespace fbs {

// The printer as the pages drive it. Each page begins with StartPage (which opens a print job
// on a printer) and ends with EndDoc.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    // Where the new page is drawn; nothing when output cannot start (the printer refused, or
    // no file was chosen), and the pages then stop.
    virtual Surface* StartPage() = 0;
    virtual void EndDoc() = 0;
};

inline constexpr int kMarginLeft = 720; // room for binding on the left
inline constexpr int kMarginRight = 0;  // content at the printable area's left edge
inline constexpr int kManuscriptLines = 5;
inline constexpr int kTablatureLines = 6;
inline constexpr int kLongestPrintTitle = 75;

// How a chord-chart document's chords are printed: finger digits and marks set in character
// cells over a ruled grid, or drawn as chord books draw them (ChordBookDiagram.h). Both print
// 25 chords a page under the same heading.
enum ChartStyle : int {
    ClassicChart = 0,
    ChordBookChart = 1,
};

struct ChartPageSetup {
    int margin = kMarginLeft; // added to every horizontal position
    int fingering = 0;        // 0 right-handed, 1 left-handed (marks and fingers mirrored)
    int intensity = 1;        // pen width in printer dots
    QString fileTitle;        // shown after "File: "; empty for a document never saved
    int style = ClassicChart;
};

struct StaffPageSetup {
    int lines = kManuscriptLines; // lines per staff: 5 manuscript, 6 tablature
    int margin = kMarginLeft;
    int measuresPerStaff = 1;     // 1 to 8
    int measuresOnFirstStaff = 1; // 1 to 8
    QString title;                // centred heading; blank for a rule instead
    int intensity = 1;
};

// What the print window's choices print, one copy at a time.
enum PrintedDocument : int {
    CurrentDocument = 0, // the open chord-chart document
    BlankChordChart = 1,
    ManuscriptPaper = 2,
    TablaturePaper = 3,
};

struct PrintChoice {
    int document = CurrentDocument;
    int margin = kMarginLeft;
    int fingering = 0;
    int measuresPerStaff = 1;
    int measuresOnFirstStaff = 1;
    int chordIntensity = 1;        // chord charts, blank or not
    int manuscriptIntensity = 1;   // staff pages
    QString title;                 // staff pages' heading
    QString fileTitle;             // chord charts: empty for a document never saved
    int chartStyle = ClassicChart; // the open document's chords
};

// The name of a print job (and a PDF file's title): the document's file title, or the kind of
// blank page.
QString PrintJobName(int document, const QString& documentTitle);

// The refusal to print a chord-chart document without chords.
inline const QString NoChordsToPrint =
    QStringLiteral("This document contains no chords - nothing to print.");

// One copy of the chosen document: every page of the chord chart of `entries`, or one blank
// page. False when the printer stopped.
bool PrintCopy(PagePrinter& printer, const PrintChoice& choice,
               const std::vector<std::string>& entries);

// The chord name an entry is printed with: its list name without the alternative number.
QString PrintedChordName(const std::string& entry);

// Every page of a chord-chart document, in order: the ChordEntry texts fill the diagrams row
// by row. False when the printer stopped before the last page.
bool PrintChordChart(PagePrinter& printer, const std::vector<std::string>& entries,
                     const ChartPageSetup& setup);

// One page of 16 empty chord diagrams with their name lines, and no text at all.
bool PrintBlankChordChart(PagePrinter& printer, int margin, int intensity);

// One page of ten staves divided into measures: manuscript (5 lines) or tablature (6).
bool PrintStaffPage(PagePrinter& printer, const StaffPageSetup& setup);

} // namespace fbs
