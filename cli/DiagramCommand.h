#pragma once

// One chord-book diagram as a picture file, from the command line, for worksheets:
//
//   fretboardsmith --diagram OUT.svg|OUT.png CHORD [--alternative N] [--tuning TUNING]
//                  [--capo N] [--left-handed] [--size PIXELS]
//
// draws alternative N (counted as the viewer counts them: the main grip, then up the neck; the
// first when not given) of the chord's fingerings on these strings. PIXELS is the picture's height,
// 300 when not given; the width follows the diagram. The chord, tuning and capo are read as
// --fingerings reads them.

class QCommandLineParser;

namespace fbs {

void AddDiagramOptions(QCommandLineParser& parser);

// True when the parsed command line asks for a diagram or names an option only a diagram
// takes. Asked before the application object
// exists: the picture is then drawn on the offscreen platform (unless one was chosen), so that
// it needs no display.
bool PrepareDiagram(const QCommandLineParser& parser);

// Writes the diagram. Returns the exit status: 0 written, 1 no hand can hold the chord on these
// strings or the file could not be written (said on standard error), 2 the command line was not
// understood (the reason on standard error).
int RunDiagram(const QCommandLineParser& parser);

} // namespace fbs
