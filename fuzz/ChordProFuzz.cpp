// The ChordPro reader over any bytes, as a song file hands them over, and the chart made of
// what it read. Every warning must name a line of the song; every chord of the chart must be
// one a document can store, and there can be no more of them than the song names differently.

#include "core/chart/ChartFile.h"
#include "core/chart/ChordPro.h"
#include "core/chart/ChordProChart.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace {

// Lines as the reader counts them: a line break is a line feed, a carriage return, or both.
int lineCount(std::string_view text) {
    int lines = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' || (text[at] == '\r' && text.substr(at, 2) != "\r\n"))
            ++lines;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fbs::ChordProSong song = fbs::ReadChordProSong(bytes);
    const int lines = lineCount(fbs::ChordProText(bytes));
    std::set<std::string> names;
    for (const fbs::ChordProUse& use : song.chords) {
        if (use.line < 1 || use.line > lines || use.name.empty())
            __builtin_trap();
        names.insert(use.name);
    }
    const fbs::SongChart chart = fbs::ChartOfSong(song);
    for (const fbs::ChordProWarning& warning : chart.warnings) {
        if (warning.line < 1 || warning.line > lines || warning.text.empty())
            __builtin_trap();
    }
    if (chart.entries.size() > names.size())
        __builtin_trap();
    for (const std::string& entry : chart.entries) {
        if (!fbs::EncodeChartRecord(entry))
            __builtin_trap();
    }
    return 0;
}
