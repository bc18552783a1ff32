#pragma once

// Hearing a recorded strum from the command line, with neither a display nor a sound server:
//
//   fretboardsmith --hear FILE.wav [--tuning TUNING] [--capo N]
//
// prints the chord symbols the recording's strongest strum is heard as, the best first, one a
// line, as --name-chord names a shape;
//
//   fretboardsmith --check FILE.wav --frets F6,F5,F4,F3,F2,F1 [--tuning TUNING] [--capo N]
//
// prints how each string of the shape sounded, string 6 first ("string 6: ok", "string 5:
// missing", "string 4: not played", "string 3: wrong note (heard G#3)", "string 2: out of tune
// (-35 cents)"), then what to try. The frets are read as --name-chord reads them, the tuning
// and capo as --fingerings reads them (for --hear they bound the notes listened for).

class QCommandLineParser;

namespace fbs {

void AddHearingOptions(QCommandLineParser& parser);

// True when the parsed command line asks to hear or check a recording, or names the frets
// only a check takes. Asked before the application object exists, and before a shape to
// name: hearing takes the tuning and capo too.
bool IsHearingRequest(const QCommandLineParser& parser);

// Hears or checks. Returns the exit status: --hear 0 a chord was heard, 1 none was (silence,
// noise, a single note, a clipped or too quiet recording: said on standard error); --check 0
// every string sounds as the shape says, 1 otherwise; both 2 for a file that is no recording
// or a command line that was not understood (the reason on standard error).
int RunHearingCommand(const QCommandLineParser& parser);

} // namespace fbs
