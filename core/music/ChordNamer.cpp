/*
 * Names the chords a set of string notes can be read as. SoundOf reduces the notes to pitch
 * classes, the classes above the lowest note, and the bass. NameChord tries every root with every
 * vocabulary formula through ReadAs. ReadAs accepts a chord only when it accounts for every heard
 * class and lacks only tones it may leave out. NameChord then drops root-position readings of
 * roots that already take the bass into a chord, and orders the rest by RankOf. The remaining
 * functions spell a reading's bass, omission and full symbol.
 */
#include "core/music/ChordNamer.h"

#include "core/fingering/Fretboard.h"
#include "core/music/Formulas.h"
#include "core/music/Pitches.h"

#include <algorithm>
#include <tuple>

namespace fbs {

namespace {

// The code every silent string gets, and also what a note with no interval code is labelled with.
constexpr int kSilentCode = kFirstIntervalCode;
constexpr int kTriadTones = 3;
constexpr std::string_view kFifthLabel = "  5";
constexpr std::string_view kMinorThirdLabel = " b3";
constexpr std::string_view kMajorThirdLabel = "  3";

// What the strings sound, as pitch classes.
struct Sound {
    std::array<bool, kPitchClasses> classes{}; // every sounding pitch class
    std::array<bool, kPitchClasses> upper{};   // those sounding above the lowest note
    int bass = 0;                              // pitch class of the lowest note
    int count = 0;                             // different pitch classes
};

// A note sounds when it is above zero; zero and negative entries are left out of every field.
Sound SoundOf(const SoundingNotes& notes) {
    Sound sound;
    const auto sounding = [](int note) { return note > 0; };
    // Under this comparison a sounding note is always less than a silent one, so the minimum is
    // the lowest sounding note. When nothing sounds the minimum is a silent note, which is checked
    // before the bass is set.
    const auto lowest = std::min_element(notes.begin(), notes.end(), [&](int a, int b) {
        return sounding(a) && (!sounding(b) || a < b);
    });
    for (auto note = notes.begin(); note != notes.end(); ++note) {
        if (!sounding(*note)) {
            continue;
        }
        const auto pitchClass = static_cast<std::size_t>(WrapPitchClass(*note));
        // A class adds to the count only the first time it is seen.
        sound.count += sound.classes[pitchClass] ? 0 : 1;
        sound.classes[pitchClass] = true;
        // The comparison is by iterator, not by pitch, so a second string on the same pitch as the
        // lowest still marks its class as upper.
        if (note != lowest) {
            sound.upper[pitchClass] = true;
        }
    }
    if (lowest != notes.end() && sounding(*lowest)) {
        sound.bass = WrapPitchClass(*lowest);
    }
    return sound;
}

// Root 1-12 (counted from A) of a pitch class (0 = C).
int RootOfPitchClass(int pitchClass) {
    constexpr int kPitchClassOfA = 9;
    return WrapPitchClass(pitchClass - kPitchClassOfA) + 1;
}

bool HasDegree(int formula, std::string_view label) {
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        if (DegreeField(formula, i) == label) {
            return true;
        }
    }
    return false;
}

// True only for a chord of exactly three degrees, one of them the fifth label and one a major or
// minor third.
bool IsMajorOrMinorTriad(int formula) {
    return DegreeCount(formula) == kTriadTones && HasDegree(formula, kFifthLabel) &&
           (HasDegree(formula, kMajorThirdLabel) || HasDegree(formula, kMinorThirdLabel));
}

// A plain major or minor triad may also drop its fifth, beyond what MayLeaveOut allows.
bool MayOmit(const fingerings::ChordSpec& chord, int code) {
    return fingerings::MayLeaveOut(chord, code) ||
           (IsMajorOrMinorTriad(chord.formula) && DegreeLabel(code) == kFifthLabel);
}

// The interval code a note outside the chord is labelled with: the first degree of the
// interval table that lies so many semitones above the root ("2", not "9", under a G).
int PlainCode(int semitones) {
    for (int code = kRootIntervalCode; code <= kLastIntervalCode; ++code) {
        if (SemitonesOfCode(code) == semitones) {
            return code;
        }
    }
    // When no degree lies that many semitones above the root, the note gets the silent code.
    return kSilentCode;
}

int CodeOf(const fingerings::ChordSpec& chord, int note) {
    return fingerings::CodeOfNote(chord, note)
        .value_or(PlainCode(WrapPitchClass(note - chord.rootPitchClass)));
}

std::optional<int> PlaceOf(int formula, int code) {
    for (int i = 1; i <= DegreeCount(formula); ++i) {
        if (DegreeField(formula, i) == DegreeLabel(code)) {
            return i - 1;
        }
    }
    return std::nullopt;
}

// The reading of the notes as this chord, or nothing when the chord does not account for them.
std::optional<ChordReading> ReadAs(const fingerings::ChordSpec& chord, const Sound& sound,
                                   const SoundingNotes& notes) {
    // A bass outside the chord is read as a slash bass, so then only the classes above it must
    // belong to the chord.
    const bool bassInChord = fingerings::CodeOfNote(chord, sound.bass).has_value();
    const auto& heard = bassInChord ? sound.classes : sound.upper;
    int heardCount = 0;
    for (int pitchClass = 0; pitchClass < kPitchClasses; ++pitchClass) {
        if (heard[static_cast<std::size_t>(pitchClass)]) {
            if (!fingerings::CodeOfNote(chord, pitchClass)) {
                return std::nullopt;
            }
            ++heardCount;
        }
    }
    // A chord that accounts for fewer than two heard classes is not read at all.
    if (heardCount < 2) {
        return std::nullopt;
    }
    ChordReading reading;
    reading.chord = {chord.root, GuitaristAccidentalFlag(chord.root, chord.formula), chord.formula};
    for (const fingerings::ChordTone& tone : chord.tones) {
        const auto pitchClass = WrapPitchClass(chord.rootPitchClass + tone.semitones);
        if (heard[static_cast<std::size_t>(pitchClass)]) {
            continue;
        }
        // The root can never be left out, and any other missing tone must be one MayOmit allows.
        if (tone.semitones == 0 || !MayOmit(chord, tone.code)) {
            return std::nullopt;
        }
        reading.omittedCodes.push_back(tone.code);
    }
    if (!bassInChord && !reading.omittedCodes.empty()) {
        return std::nullopt; // a bass outside the chord stands under a whole chord
    }
    reading.bassCode = CodeOf(chord, sound.bass);
    // The inversion is the bass degree's zero-based place in the formula, so 0 is root position.
    // It is empty when the bass lies outside the chord.
    reading.inversion = bassInChord ? PlaceOf(chord.formula, reading.bassCode) : std::nullopt;
    for (std::size_t string = 0; string < notes.size(); ++string) {
        reading.codes[string] = notes[string] > 0 ? CodeOf(chord, notes[string]) : kSilentCode;
    }
    return reading;
}

// The tones a reading lacks that its chord would keep in a book: the third of an 11 and the
// eleventh of a 13 are left out of every book's grip, so their absence is no gap.
std::size_t GapCount(const ChordReading& reading) {
    const fingerings::ChordSpec chord =
        fingerings::ChordSpecFor(reading.chord.root, reading.chord.formula);
    return static_cast<std::size_t>(
        std::count_if(reading.omittedCodes.begin(), reading.omittedCodes.end(),
                      [&](int code) { return !fingerings::IsOmitted(chord, code); }));
}

// Tuples compare in order, with false before true. So readings with the bass in the chord come
// first, then fewer gaps, then root position, then fewer degrees, then the lower formula,
// inversion and root.
auto RankOf(const ChordReading& reading) {
    const int formula = reading.chord.formula;
    return std::make_tuple(!reading.inversion.has_value(), GapCount(reading),
                           reading.inversion != 0, DegreeCount(formula), formula,
                           reading.inversion.value_or(0), reading.chord.root);
}

// Keeps the text up to its first space, or all of it when there is none.
std::string Trimmed(std::string_view text) {
    const std::size_t end = text.find(' ');
    return std::string(text.substr(0, end));
}

bool HasDoubleAccidental(std::string_view note) {
    return note.find("##") != std::string_view::npos || note.find("bb") != std::string_view::npos;
}

// Spells a pitch class under the accidental choice GuitaristAccidentalFlag makes for its root with
// formula 1.
std::string UsualNoteName(int pitchClass) {
    const int root = RootOfPitchClass(pitchClass);
    return Trimmed(NoteNames(root, GuitaristAccidentalFlag(root, 1)));
}

} // namespace

std::vector<ChordReading> NameChord(const SoundingNotes& notes) {
    const Sound sound = SoundOf(notes);
    std::vector<ChordReading> readings;
    // Fewer than two distinct pitch classes name no chord, and an empty list is returned.
    if (sound.count < 2) {
        return readings;
    }
    for (int root = 1; root <= kRootCount; ++root) {
        for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
            if (auto reading = ReadAs(fingerings::ChordSpecFor(root, formula), sound, notes)) {
                readings.push_back(std::move(*reading));
            }
        }
    }
    // A root that takes the bass into one of its chords is not also named over it ("C6/A",
    // not "C/A" as well).
    std::array<bool, kRootCount + 1> takesTheBass{};
    for (const ChordReading& reading : readings) {
        takesTheBass[static_cast<std::size_t>(reading.chord.root)] |= reading.inversion.has_value();
    }
    std::erase_if(readings, [&](const ChordReading& reading) {
        return !reading.inversion && takesTheBass[static_cast<std::size_t>(reading.chord.root)];
    });
    std::stable_sort(
        readings.begin(), readings.end(),
        [](const ChordReading& a, const ChordReading& b) { return RankOf(a) < RankOf(b); });
    return readings;
}

std::string BassNoteName(const ChordReading& reading) {
    const ChordSymbol& chord = reading.chord;
    const std::string spelled =
        Trimmed(SpellDegree(chord.root, chord.accidentalFlag, reading.bassCode));
    // That spelling is kept only for an inversion that avoids a double accidental. A slash bass
    // outside the chord is always renamed.
    if (reading.inversion && !HasDoubleAccidental(spelled)) {
        return spelled;
    }
    // This counts the bass from the root's pitch class; a root name that cannot be parsed counts
    // from 0.
    const int rootPitchClass = PitchClassOfNote(NoteNames(chord.root, 0)).value_or(0);
    return UsualNoteName(rootPitchClass + SemitonesOfCode(reading.bassCode));
}

std::string OmissionText(const ChordReading& reading) {
    // The text is given for a triad with any omitted tone.
    return IsMajorOrMinorTriad(reading.chord.formula) && !reading.omittedCodes.empty() ? "no 5th"
                                                                                       : "";
}

std::string WriteReadingSymbol(const ChordReading& reading) {
    std::string symbol = WriteChordSymbol(reading.chord);
    if (!OmissionText(reading).empty()) {
        symbol += "(no5)";
    }
    // An empty inversion also differs from 0, so a bass outside the chord is written after a
    // slash, just as an inversion above root position is.
    if (reading.inversion != 0) {
        symbol += "/" + BassNoteName(reading);
    }
    return symbol;
}

ChordReading SwapEnharmonic(ChordReading reading) {
    // The flag flips between 0 and 1 only for roots with two names; other readings come back
    // unchanged.
    if (HasTwoNames(reading.chord.root)) {
        reading.chord.accidentalFlag = 1 - reading.chord.accidentalFlag;
    }
    return reading;
}

} // namespace fbs
