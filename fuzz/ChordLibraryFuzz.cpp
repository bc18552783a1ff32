// The fingering library over any bytes: the first 168 are Index.dat, the rest CHORDS.DAT.
// Every root and formula is loaded, as choosing each chord in the program would, and every
// loaded shape goes through the readers the viewer and the sound use, damaged or not.

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/ChordShape.h"

#include <cstddef>
#include <cstdint>

namespace {

void readShape(const std::string& shape) {
    if (shape.size() != fbs::kChordShapeLength)
        __builtin_trap();
    fbs::ShapeBaseFret(shape);
    fbs::SoundingNotes(shape);
    for (int string = 1; string <= fbs::kStringCount; ++string) {
        fbs::ShapeStringMark(shape, string);
        fbs::ShapeIntervalCode(shape, string);
        for (int row = 1; row <= fbs::kGridRows; ++row)
            fbs::ShapeFinger(shape, row, string);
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
            for (const std::string& shape : state.Alternatives)
                readShape(shape);
        }
    }
    return 0;
}
