#include "core/music/NoteFrequency.h"

#include "core/music/MusicTables.h"

#include <array>
#include <charconv>

namespace fbs {
namespace {

constexpr double kLowestKeyFrequency = 27.5;
// The twelfth root of two minus one, to 16 significant digits.
constexpr double kSemitoneGrowth = 0.0594630943592952;

using FrequencyTable = std::array<double, kPianoKeyCount>;

FrequencyTable BuildFrequencies() {
    FrequencyTable table{};
    table[0] = kLowestKeyFrequency;
    for (std::size_t k = 1; k < table.size(); ++k)
        table[k] = table[k - 1] + table[k - 1] * kSemitoneGrowth;
    return table;
}

} // namespace

double NoteFrequency(int key) {
    static const FrequencyTable table = BuildFrequencies();
    if (key < 1 || key > kPianoKeyCount)
        return 0;
    return table[static_cast<std::size_t>(key - 1)];
}

int TunedStringNote(int string, const Tuning& tuning) {
    return tuning.openNotes().at(static_cast<std::size_t>(kStringCount - string));
}

const std::string& TunedStringName(int string, const Tuning& tuning) {
    return tuning.noteNames().at(static_cast<std::size_t>(kStringCount - string));
}

std::string StringFrequencyText(int string, const Tuning& tuning) {
    if (string < 1 || string > kStringCount)
        return {};
    // to_chars, not printf: the toolkit switches the C library to the user's locale, and the
    // read-out keeps its decimal point whatever that locale writes.
    char frequency[32];
    const double hertz = NoteFrequency(TunedStringNote(string, tuning) - (kFirstKeyNote - 1));
    const auto written = std::to_chars(std::begin(frequency), std::end(frequency), hertz,
                                       std::chars_format::fixed, 4);
    return TunedStringName(string, tuning) + "     " +
           std::string(std::begin(frequency), written.ptr) + " Hz";
}

} // namespace fbs
