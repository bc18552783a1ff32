#include "core/fingering/Fretboard.h"

#include "core/fingering/ChordDiagram.h"
#include "core/music/Formulas.h"
#include "core/music/Pitches.h"

#include <algorithm>

namespace fbs::fingerings {

namespace {

constexpr std::string_view kFifthLabel = "  5";

int CodeOfLabel(std::string_view label) {
    for (int code = kRootIntervalCode; code <= kLastIntervalCode; ++code) {
        if (DegreeLabel(code) == label) {
            return code;
        }
    }
    return 0;
}

} // namespace

ChordSpec ChordSpecFor(int root, int formula) {
    ChordSpec chord;
    chord.root = root;
    chord.formula = formula;
    chord.rootPitchClass = PitchClassOfNote(NoteNames(root, 0)).value_or(0);
    const int count = DegreeCount(formula);
    for (int i = 1; i <= count; ++i) {
        const int code = CodeOfLabel(DegreeField(formula, i));
        chord.tones.push_back({SemitonesOfCode(code), code});
    }
    // A four-note chord may drop its fifth, the tone that adds least to its colour.
    if (count == 4) {
        chord.optionalCode = CodeOfLabel(kFifthLabel);
    }
    return chord;
}

int NoteAt(int column, int fret) {
    return fret == kMuted ? 0 : OpenStringNote(StringOfColumn(column)) + fret;
}

std::optional<int> CodeOfNote(const ChordSpec& chord, int note) {
    const int semitones = WrapPitchClass(note - chord.rootPitchClass);
    for (const ChordTone& tone : chord.tones) {
        if (tone.semitones == semitones) {
            return tone.code;
        }
    }
    return std::nullopt;
}

int LowestFret(const Frets& frets) {
    int lowest = 0;
    for (int fret : frets) {
        if (fret > 0 && (lowest == 0 || fret < lowest)) {
            lowest = fret;
        }
    }
    return lowest;
}

int HighestFret(const Frets& frets) {
    return std::max(0, *std::max_element(frets.begin(), frets.end()));
}

int BaseFretOf(const Frets& frets) {
    return HighestFret(frets) <= kGridRows ? 1 : LowestFret(frets);
}

} // namespace fbs::fingerings
