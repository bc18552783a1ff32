#pragma once

// Printing to a PDF file from the command line, without any window, for handouts and scripts:
//
//   fretboardsmith --export-pdf OUT.pdf FILE.gcc [--left-handed] [--right-margin]
//                  [--copies N] [--intensity N]
//   fretboardsmith --export-pdf OUT.pdf --blank-chart|--manuscript|--tablature
//                  [--measures N] [--first-staff N] [--title TEXT] [--right-margin]
//                  [--copies N] [--intensity N]
//
// The pages are those the print window prints; all of them go into the one file.

class QCommandLineParser;

namespace fbs {

// Declares the export's options on the program's parser; the document is its positional
// argument.
void AddExportOptions(QCommandLineParser& parser);

// True when the parsed command line asks for a PDF export. Asked before the application object
// exists: the export then runs on the offscreen platform (unless one was chosen), so that it
// needs no display.
bool PreparePdfExport(const QCommandLineParser& parser);

// Runs the export that the parsed command line describes. Returns the exit status: 0 written,
// 1 the document could not be printed (its messages went to standard error and no file was
// written), 2 the command line was not understood.
int RunPdfExport(const QCommandLineParser& parser);

} // namespace fbs
