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

#include <QStringList>

namespace fbs {

// True when the command line asks for a PDF export. Asked before the application object
// exists: the export then runs on the offscreen platform (unless one was chosen), so that it
// needs no display.
bool PreparePdfExport(int argc, char* argv[]);

// Runs the export that the program's arguments describe. Returns the exit status: 0 written,
// 1 the document could not be printed (its messages went to standard error and no file was
// written), 2 the command line was not understood.
int RunPdfExport(const QStringList& arguments);

} // namespace fbs
