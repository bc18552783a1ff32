#include "core/fingering/Fretboard.h"

#include "core/fingering/ChordDiagram.h"
#include "core/music/Formulas.h"

#include <algorithm>

namespace fbs::fingerings {

namespace {

constexpr int kPitchClasses = 12;
constexpr std::string_view kFifthLabel = "  5";

int Wrap(int semitones) {
    return ((semitones % kPitchClasses) + kPitchClasses) % kPitchClasses;
}

std::optional<int> LetterPitchClass(char letter) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr std::array<int, 7> kPitchClass = {0, 2, 4, 5, 7, 9, 11};
    const auto at = kLetters.find(letter);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return kPitchClass[at];
}

int CodeOfLabel(std::string_view label) {
    for (int code = kRootIntervalCode; code <= kLastIntervalCode; ++code) {
        if (DegreeLabel(code) == label) {
            return code;
        }
    }
    return 0;
}

} // namespace

std::optional<int> PitchClassOfNote(std::string_view note) {
    if (note.empty()) {
        return std::nullopt;
    }
    auto pitch = LetterPitchClass(note.front());
    if (!pitch) {
        return std::nullopt;
    }
    for (char accidental : note.substr(1)) {
        if (accidental == '#') {
            ++*pitch;
        } else if (accidental == 'b') {
            --*pitch;
        } else if (accidental != ' ') {
            return std::nullopt;
        }
    }
    return Wrap(*pitch);
}

int SemitonesOfCode(int code) {
    constexpr int kRootA = 1;
    const auto a = PitchClassOfNote(NoteNames(kRootA, 0));
    const auto note = PitchClassOfNote(SpellDegree(kRootA, 0, code));
    return Wrap(note.value_or(0) - a.value_or(0));
}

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
    const int semitones = Wrap(note - chord.rootPitchClass);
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
