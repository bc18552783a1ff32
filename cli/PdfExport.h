#pragma once

// Printing to a PDF file from the command line, without any window, for handouts and scripts:
//
//   fretboardsmith --export-pdf OUT.pdf FILE.gcc [--chart-style classic|diagrams]
//                  [--left-handed] [--right-margin] [--copies N] [--intensity N]
//   fretboardsmith --export-pdf OUT.pdf --blank-chart|--manuscript|--tablature
//                  [--measures N] [--first-staff N] [--title TEXT] [--right-margin]
//                  [--copies N] [--intensity N]
//
// The pages are those the print window prints; all of them go into the one file.

#include "render/Pages.h"

#include <QString>
#include <variant>

class QCommandLineParser;

namespace fbs {

// An export as the command line asks for it, with every value within the print window's ranges.
struct ExportRequest {
    QString output;    // the PDF file
    QString chartFile; // the chord-chart document, when one is printed
    int copies = 1;
    PrintChoice choice;
};

// Why a command line cannot be exported, in the words the program prints after its name.
struct ExportUsageError {
    QString text;
};

// Declares the export's options on the program's parser; the document is its positional
// argument.
void AddExportOptions(QCommandLineParser& parser);

// True when the parsed command line asks for a PDF export. Asked before the application object
// exists: the export then runs on the offscreen platform (unless one was chosen), so that it
// needs no display.
bool PreparePdfExport(const QCommandLineParser& parser);

// The export's options of a parsed command line, checked; reads no file and prints nothing.
std::variant<ExportRequest, ExportUsageError> ReadExportRequest(const QCommandLineParser& parser);

// Runs the export that the parsed command line describes. The document is read and checked
// as the program opens the one named on its command line, with the same messages, written to
// standard error one to a line. Returns the exit status: 0 written, 1 the document could not
// be printed (its messages went to standard error and no file was written), 2 the command line
// was not understood.
int RunPdfExport(const QCommandLineParser& parser);

} // namespace fbs
