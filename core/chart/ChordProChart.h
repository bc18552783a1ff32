#pragma once

// Chord charts and ChordPro songs, both ways.
//
// A chart becomes a song that defines every chord of the chart in its order, with its frets
// and fingers, and uses each once in a line of brackets, so that a ChordPro processor draws
// them all. Its name is the chord's symbol ("C", "F#m7"); a second or later alternative of the
// same chord gets its alternative number: "C(3)".
//
// A song becomes a chart of every different chord it uses in brackets, once each, in the
// chart's own order. A chord the song defines keeps that fingering: the library's alternative
// with the same frets when there is one, else the song's own, fingered by the song or, where it
// gives no fingers, by the program's rules. Any other chord takes the first alternative, or the
// one its "(N)" names; a slash chord (G/B) the first alternative with that bass, or its chord
// alone when there is none. What cannot be kept is read past with a warning.

#include "core/chart/ChordPro.h"

#include <string>
#include <string_view>
#include <vector>

namespace fbs {

// The song of a chart's entries (in list order), titled `title`.
std::string ChordProSongOfChart(std::string_view title, const std::vector<std::string>& entries);

struct SongChart {
    std::vector<std::string> entries;      // ChordEntry texts, in list order
    std::vector<ChordProWarning> warnings; // the reader's and the chart's, by line
};

SongChart ChartOfSong(const ChordProSong& song);

} // namespace fbs
