// The tuning and capo readers over any text: a tuning as a user types it, a capo, and the short
// text a document stores. A typed tuning must stay within reach of standard on every string and
// store and read back unchanged; a stored text is read only when it is exactly what would be
// written; whatever is refused says why.

#include "core/music/Tuning.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void checkTyped(std::string_view text) {
    std::string problem;
    const std::optional<fbs::Tuning> tuning = fbs::ReadTuning(text, &problem);
    if (!tuning) {
        if (problem.empty())
            __builtin_trap();
        return;
    }
    for (std::size_t i = 0; i < tuning->openNotes().size(); ++i) {
        const int retune = tuning->openNotes()[i] - fbs::Tuning::Standard().openNotes()[i];
        if (retune < -fbs::kWidestRetune || retune > fbs::kWidestRetune)
            __builtin_trap();
    }
    for (int capo : {0, fbs::kHighestCapo}) {
        const fbs::TuningAndCapo strings{*tuning, capo};
        const std::string stored = fbs::WriteTuningText(strings);
        if (stored.size() > fbs::kLongestTuningText || fbs::ReadTuningText(stored) != strings)
            __builtin_trap();
    }
}

void checkStored(std::string_view text) {
    std::string problem;
    const std::optional<fbs::TuningAndCapo> strings = fbs::ReadTuningText(text, &problem);
    if (strings ? fbs::WriteTuningText(*strings) != text : problem.empty())
        __builtin_trap();
}

void checkCapo(std::string_view text) {
    std::string problem;
    const std::optional<int> capo = fbs::ReadCapo(text, &problem);
    if (capo ? *capo < 0 || *capo > fbs::kHighestCapo : problem.empty())
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkTyped(text);
    checkStored(text);
    checkCapo(text);
    return 0;
}
