#pragma once

// ChordPro song files for chord charts: making a new chart of the chords a song uses, and
// writing a chart as a song, with what each has to say. The File commands show the messages
// in message boxes; the command line writes them to standard error. Both go through these
// steps, so both say the same.

#include "platform/ChartOpening.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace fbs {

// Songs are small; anything larger than this is no song and is refused unread.
inline constexpr std::size_t kLargestSong = 16 * 1024 * 1024;

struct SongReading {
    std::vector<std::string> entries; // the new chart's chords, in list order
    // What was read past, one line each: "Line 12: [N.C.] (no chord) is read past".
    QStringList warnings;
    // Why no chart can be made: the file cannot be read, is empty or uses no chord to keep.
    std::optional<ChartMessage> refusal;
};

SongReading readSongForChart(const QString& path);

// Writes the song of a chart's entries, titled `title`, to `path`; on failure the file there
// is left as it was and the refusal says why.
std::optional<ChartMessage> writeChartAsSong(const QString& path, const QString& title,
                                             const std::vector<std::string>& entries);

// Writes a new chart document of these entries to `path`, in the same way.
std::optional<ChartMessage> writeChartFile(const QString& path,
                                           const std::vector<std::string>& entries);

} // namespace fbs
