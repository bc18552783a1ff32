// The chord-symbol reader over any text, as --fingerings and song sheets hand it over. What it
// accepts must be a chord of the vocabulary whose plain symbol reads back as the same chord;
// what it refuses must say why.

#include "core/music/ChordSymbol.h"
#include "core/music/Formulas.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<fbs::ChordSymbol> chord = fbs::ReadChordSymbol(text, &problem);
    if (!chord) {
        if (problem.empty())
            __builtin_trap();
        return 0;
    }
    const bool inRange = chord->root >= 1 && chord->root <= fbs::kRootCount &&
                         (chord->accidentalFlag == 0 || chord->accidentalFlag == 1) &&
                         chord->formula >= 1 && chord->formula <= fbs::kVocabularyFormulaCount;
    if (!inRange || fbs::ReadChordSymbol(fbs::WriteChordSymbol(*chord)) != chord)
        __builtin_trap();
    return 0;
}
