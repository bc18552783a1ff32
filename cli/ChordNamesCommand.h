#pragma once

// Naming a shape from the command line, without any window, for players who found a shape and
// for checking the namer:
//
//   fretboardsmith --name-chord F6,F5,F4,F3,F2,F1 [--tuning TUNING] [--capo N]
//
// prints every name the shape carries, the best first, one a line, as chord symbols (C, C/E,
// Am7, F#m7b5, Dsus2, A5, C(no5)). The frets are those of strings 6 to 1 counted from the capo,
// as --fingerings lists them: x for a string not played, 0 for an open one, separated by
// commas, or run together when every fret is one digit (x32010). TUNING and N are those of
// --fingerings (FingeringsCommand.h), which declares them.

#include "core/fingering/Fretboard.h"
#include "core/music/Tuning.h"

#include <QString>
#include <variant>

class QCommandLineParser;

namespace fbs {

struct NameChordRequest {
    fingerings::Frets frets{};
    TuningAndCapo strings;
};

// Why a command line cannot name a shape, in the words the program prints after its name.
struct NameChordUsageError {
    QString text;
};

void AddNameChordOptions(QCommandLineParser& parser);

// True when the parsed command line asks to name a shape. Asked before the application object
// exists, and before the fingerings: the naming needs no display, and takes the tuning and
// capo that the fingerings take.
bool IsNameChordRequest(const QCommandLineParser& parser);

// The shape, tuning and capo of a parsed command line, checked.
std::variant<NameChordRequest, NameChordUsageError>
ReadNameChordRequest(const QCommandLineParser& parser);

// Prints the names the parsed command line asks for. Returns the exit status: 0 named, 1 the
// shape sounds fewer than two different notes or no chord the program knows is made of them
// (said on standard error), 2 the command line was not understood (the reason on standard
// error).
int RunNameChord(const QCommandLineParser& parser);

} // namespace fbs
