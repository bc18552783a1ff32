#pragma once

// Listing a chord's fingerings from the command line, without any window, for teachers
// preparing worksheets and for checking the search:
//
//   fretboardsmith --fingerings CHORD [--tuning TUNING] [--capo N]
//
// prints the fingerings the program computes for the chord, the best first, one a line:
//
//   x,3,2,0,1,0 fingers 0,3,2,0,1,0
//
// frets of strings 6 to 1 counted from the capo (x not played, 0 open), then the finger of
// each string (1-4, 0 where none). CHORD is a chord symbol ("F#m7", "Bbmaj7", "G7#9"), TUNING
// a named tuning ("dadgad") or six note names from the lowest string, N a fret 0-12.

#include "core/fingering/Fingering.h"
#include "core/music/ChordSymbol.h"
#include "core/music/Tuning.h"

#include <QString>
#include <string>
#include <variant>

class QCommandLineParser;

namespace fbs {

struct FingeringsRequest {
    ChordSymbol chord;
    TuningAndCapo strings;
};

// Why a command line cannot list fingerings, in the words the program prints after its name.
struct FingeringsUsageError {
    QString text;
};

void AddFingeringsOptions(QCommandLineParser& parser);

// True when the parsed command line asks for fingerings or names a tuning or capo. Asked
// before the application object exists, and after a shape to name (ChordNamesCommand.h), which
// takes the tuning and capo too: the listing needs no display.
bool IsFingeringsRequest(const QCommandLineParser& parser);

// The --tuning and --capo of a parsed command line, checked: the strings the fingerings are
// listed on and a shape is named on. Standard tuning without a capo when neither is given.
std::variant<TuningAndCapo, FingeringsUsageError>
ReadStringsOptions(const QCommandLineParser& parser);

// The chord, tuning and capo of a parsed command line, checked.
std::variant<FingeringsRequest, FingeringsUsageError>
ReadFingeringsRequest(const QCommandLineParser& parser);

// One line of the listing, without its line break: "x,3,2,0,1,0 fingers 0,3,2,0,1,0".
std::string FingeringLine(const Fingering& fingering);

// Prints the fingerings the parsed command line asks for. Returns the exit status: 0 listed,
// 1 no hand can hold the chord on these strings (said on standard error), 2 the command line
// was not understood (the reason on standard error).
int RunFingerings(const QCommandLineParser& parser);

} // namespace fbs
