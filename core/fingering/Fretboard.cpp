#include "core/fingering/Fretboard.h"

#include "core/fingering/ChordDiagram.h"
#include "core/music/Formulas.h"
#include "core/music/Pitches.h"

#include <algorithm>

namespace fbs::fingerings {

namespace {

constexpr std::string_view kThirdLabel = "  3";
constexpr std::string_view kMinorThirdLabel = " b3";
constexpr std::string_view kFifthLabel = "  5";
constexpr std::string_view kNinthLabel = "  9";
constexpr std::string_view kEleventhLabel = " 11";
constexpr std::string_view kThirteenthLabel = " 13";

int CodeOfLabel(std::string_view label) {
    for (int code = kRootIntervalCode; code <= kLastIntervalCode; ++code) {
        if (DegreeLabel(code) == label) {
            return code;
        }
    }
    return 0;
}

// Which tones a grip may or must leave out, as chord books do. Four fingers hold at most four
// different fretted notes, so chords of five to seven tones must lose some; the root always
// stays, because the search puts it in the bass, where a learner's book has it (the rootless
// grips of jazz books lean on a bass player).
//  - The fifth of any chord of four tones or more may go: it adds least to the chord's colour.
//    A diminished or augmented fifth stays, as it names the chord.
//  - An 11 leaves out its major third: under the eleventh it clashes a minor ninth below it,
//    and books write C11 as C F Bb D G (x33333).
//  - A 13 leaves out its eleventh for the same clash with the third, and may lose its ninth:
//    third, seventh and thirteenth name it (C13 x32335, or 8 x 8 9 10 x without the ninth).
//  - A minor 11 may lose its ninth: the minor third does not clash, and root, third, seventh
//    and eleventh name it.
void ChooseTonesToLeaveOut(ChordSpec& chord) {
    auto code = [&](std::string_view label) {
        const int c = CodeOfLabel(label);
        const bool present = std::any_of(chord.tones.begin(), chord.tones.end(),
                                         [&](const ChordTone& tone) { return tone.code == c; });
        return present ? c : 0;
    };
    const int third = code(kThirdLabel);
    chord.thirdCode = third != 0 ? third : code(kMinorThirdLabel);
    const int fifth = code(kFifthLabel);
    const int ninth = code(kNinthLabel);
    const int eleventh = code(kEleventhLabel);
    const int thirteenth = code(kThirteenthLabel);
    if (chord.tones.size() >= 4 && fifth != 0) {
        chord.optionalCodes.push_back(fifth);
    }
    if (thirteenth != 0) {
        chord.omittedCodes.push_back(eleventh);
        chord.optionalCodes.push_back(ninth);
    } else if (eleventh != 0 && third != 0) {
        chord.omittedCodes.push_back(third);
    } else if (eleventh != 0) {
        chord.optionalCodes.push_back(ninth);
    }
    std::erase(chord.optionalCodes, 0);
    std::erase(chord.omittedCodes, 0);
}

} // namespace

ChordSpec ChordSpecFor(int root, int formula, const TuningAndCapo& strings) {
    ChordSpec chord;
    chord.root = root;
    chord.formula = formula;
    chord.rootPitchClass = PitchClassOfNote(NoteNames(root, 0)).value_or(0);
    chord.strings = strings;
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        const int code = CodeOfLabel(DegreeField(formula, i));
        chord.tones.push_back({SemitonesOfCode(code), code});
    }
    ChooseTonesToLeaveOut(chord);
    return chord;
}

bool MayLeaveOut(const ChordSpec& chord, int code) {
    return std::find(chord.optionalCodes.begin(), chord.optionalCodes.end(), code) !=
               chord.optionalCodes.end() ||
           IsOmitted(chord, code);
}

bool IsOmitted(const ChordSpec& chord, int code) {
    return std::find(chord.omittedCodes.begin(), chord.omittedCodes.end(), code) !=
           chord.omittedCodes.end();
}

bool IsPowerChord(const ChordSpec& chord) {
    return chord.tones.size() == 2;
}

bool IsFourStringChord(const ChordSpec& chord) {
    const bool alteredFifth =
        std::none_of(chord.tones.begin(), chord.tones.end(),
                     [](const ChordTone& tone) { return DegreeLabel(tone.code) == kFifthLabel; });
    return chord.tones.size() >= 4 || (chord.tones.size() == 3 && alteredFifth);
}

int NoteAt(const ChordSpec& chord, int column, int fret) {
    return fret == kMuted ? 0 : chord.strings.openNote(column) + fret;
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

bool IsOpenChord(const Frets& frets) {
    return std::find(frets.begin(), frets.end(), kOpen) != frets.end() &&
           HighestFret(frets) <= kOpenReach;
}

int PositionOf(const Frets& frets) {
    return IsOpenChord(frets) ? 0 : LowestFret(frets);
}

int HighestFretOnTheNeck(const ChordSpec& chord) {
    return std::min(kHighestFret, kFretsOnTheNeck - chord.strings.capo);
}

} // namespace fbs::fingerings
