#pragma once

// ChordPro songs from the command line, without any window:
//
//   fretboardsmith --export-chordpro OUT.cho FILE.gcc
//
// writes the chart as a song that defines each of its chords ({define: C base-fret 1 frets x 3
// 2 0 1 0 fingers 0 3 2 0 1 0}) and uses each once, titled with the chart's file title;
//
//   fretboardsmith --chart-from-chordpro SONG.cho OUT.gcc
//
// makes a new chart of every different chord the song uses, with the song's own fingerings
// where it defines them. What the song holds that is no chord to keep is listed on standard
// error with its line number.

class QCommandLineParser;

namespace fbs {

void AddChordProOptions(QCommandLineParser& parser);

// True when the parsed command line asks for either command; both run before the application
// object exists, as they need no display.
bool IsChordProRequest(const QCommandLineParser& parser);

// Runs the command. Returns the exit status: 0 written, 1 nothing was written (the reason on
// standard error), 2 the command line was not understood.
int RunChordProCommand(const QCommandLineParser& parser);

} // namespace fbs
