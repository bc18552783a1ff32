// The fingering library over any bytes: the first 168 are Index.dat, the rest CHORDS.DAT.
// Every root and formula is loaded, as choosing each chord in the program would, and every
// loaded fingering goes through the queries the viewer and the sound use and must write back
// the text it was read from.

#include "core/fingering/ChordLibrary.h"

#include <cstddef>
#include <cstdint>

namespace {

void readFingering(const fbs::Fingering& fingering, int formula) {
    const std::string text = fingering.text();
    if (text.size() != fbs::kChordShapeLength || fbs::Fingering::parse(text) != fingering)
        __builtin_trap();
    fingering.soundingNotes();
    fingering.inversion(formula);
    for (int string = 0; string < fbs::kStringCount; ++string) {
        fingering.mark(string);
        fingering.intervalCode(string);
        for (int row = 0; row < fbs::kGridRows; ++row)
            fingering.fingerAt(row, string);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto index = fbs::DecodeChordIndex(bytes);
    if (!index)
        return 0;
    const auto chordsDat = bytes.subspan(fbs::kChordIndexSize);
    fbs::ChordState state;
    state.ChordIndex = *index;
    for (int root = 1; root <= fbs::kRootCount; ++root) {
        for (int formula = 1; formula <= fbs::kFormulaCount; ++formula) {
            state.CurrentRoot = root;
            state.CurrentFormula = formula;
            fbs::LoadAlternatives(state, chordsDat);
            if (state.AlternativeCount() > fbs::kMaxAlternatives)
                __builtin_trap();
            for (const fbs::Fingering& fingering : state.Alternatives)
                readFingering(fingering, formula);
        }
    }
    return 0;
}
