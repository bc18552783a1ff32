/*
 * Builds and reads Tuning values, which only TuningTables may construct. The nine named rows are
 * parsed once into NamedTunings; typed note names are placed at the pitch nearest each string's
 * standard note; the stored text is parsed note by note with its octave digit. Of is the last step
 * of both readers, so any six notes equal to a named tuning come back as that tuning, with its own
 * names and key. ReadTuningText accepts only a text that WriteTuningText writes again identically
 * from the result.
 */
#include "core/music/Tuning.h"

#include "core/music/Pitches.h"
#include "core/music/TypedTextProblem.h"

#include <algorithm>
#include <charconv>

namespace fbs {

namespace {

constexpr char kCapoSeparator = ':';
constexpr int kOctaveSemitones = 12;

struct NamedTuningRow {
    std::string_view key;
    std::string_view name;
    std::string_view notes; // with octaves, lowest string first
};

// Each row must hold six readable notes, since Named uses both the word and the parsed note
// unchecked; the first row is the standard tuning.
constexpr std::array<NamedTuningRow, 9> kNamedTunings = {{
    {"standard", "Standard", "E2 A2 D3 G3 B3 E4"},
    {"drop-d", "Drop D", "D2 A2 D3 G3 B3 E4"},
    {"dadgad", "DADGAD", "D2 A2 D3 G3 A3 D4"},
    {"open-g", "Open G", "D2 G2 D3 G3 B3 D4"},
    {"open-d", "Open D", "D2 A2 D3 F#3 A3 D4"},
    {"open-e", "Open E", "E2 B2 E3 G#3 B3 E4"},
    {"half-step-down", "Half step down", "Eb2 Ab2 Db3 Gb3 Bb3 Eb4"},
    {"whole-step-down", "Whole step down", "D2 G2 C3 F3 A3 D4"},
    {"drop-c", "Drop C", "C2 G2 C3 F3 A3 D4"},
}};

// A note as written: "Bb", "F#", "D".
struct WrittenNote {
    std::string name;
    int pitchClass = 0;
};

// Only ASCII letters change case; other bytes, such as those of the sharp and flat signs, pass
// through.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == '\t';
}

// Splits on any run of blanks, commas or tabs, so "d,,a" gives two words and empty text gives
// none.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsSeparator(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !IsSeparator(text[end])) {
            ++end;
        }
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

// A letter A-G in either case, then at most one sharp or flat ('#', 'b', or the signs ♯ ♭).
std::optional<WrittenNote> ReadWrittenNote(std::string_view word) {
    // The signs are multi-byte UTF-8, so the whole rest of the word is compared with them rather
    // than one character.
    static constexpr std::string_view kSharpSign = "\u266F";
    static constexpr std::string_view kFlatSign = "\u266D";
    if (word.empty()) {
        return std::nullopt;
    }
    // The letter is upper-cased first, so "bb" reads as Bb; a letter past G passes this step and
    // is refused by PitchClassOfNote.
    std::string name(1, Upper(word.front()));
    const std::string_view accidental = word.substr(1);
    if (accidental == "#" || accidental == kSharpSign) {
        name += '#';
    } else if (accidental == "b" || accidental == kFlatSign) {
        name += 'b';
    } else if (!accidental.empty()) {
        return std::nullopt;
    }
    const std::optional<int> pitchClass = PitchClassOfNote(name);
    if (!pitchClass) {
        return std::nullopt;
    }
    return WrittenNote{name, *pitchClass};
}

// MIDI note of a written note in an octave (C4 = 60); the octave belongs to the letter, so
// Cb4 is B3.
int NoteInOctave(const WrittenNote& note, int octave) {
    // The letter's own class anchors the octave; the accidental is the wrapped class minus the
    // letter's, brought back into -6..6. Cb4: class 11, letter 0, and 11 > 6 gives -1, so 12 * 5 +
    // 0 - 1 = 59. B#3 works the other way: 0 - 11 = -11 becomes +1, giving 12 * 4 + 11 + 1 = 60.
    const int letter = *PitchClassOfNote(note.name.substr(0, 1));
    const int accidental = note.pitchClass - letter;
    const int alteration = accidental > kPitchClasses / 2    ? accidental - kPitchClasses
                           : accidental < -kPitchClasses / 2 ? accidental + kPitchClasses
                                                             : accidental;
    return kOctaveSemitones * (octave + 1) + letter + alteration;
}

// Inverts NoteInOctave. E at MIDI 40 is 16 in octave 0, so (40 - 16) / 12 = 2; Cb at 59 is 11 in
// octave 0, giving octave 4.
int OctaveOf(const std::string& name, int note) {
    const WrittenNote written{name, WrapPitchClass(note)};
    return (note - NoteInOctave(written, 0)) / kOctaveSemitones;
}

// The pitch of a written note nearest a string's standard pitch: at most six semitones lower
// or five higher, a tie going down, where the string is slacker rather than tighter.
int NearestTo(int standard, int pitchClass) {
    // The offset is first 0-11, then anything from 6 up moves down an octave, leaving -6..5. Low E
    // (40) with D (class 2): wrapped 2 - 40 is 10, less 12 is -2, so D2 (38).
    int offset = WrapPitchClass(pitchClass - standard);
    if (offset >= kPitchClasses - kWidestRetune) {
        offset -= kPitchClasses;
    }
    return standard + offset;
}

// This is the same -6..5 window NearestTo yields, so a stored note is accepted exactly when a
// typed one could have produced it.
bool WithinReach(int standard, int note) {
    return note - standard >= -kWidestRetune && note - standard < kPitchClasses - kWidestRetune;
}

std::string NamedKeys() {
    std::string keys;
    for (const NamedTuningRow& row : kNamedTunings) {
        keys += (keys.empty() ? "" : ", ") + std::string(row.key);
    }
    return keys;
}

} // namespace

// As a friend of Tuning, it builds values through Tuning's private constructor and fields.
struct TuningTables {
    static Tuning Make(std::string_view key, std::string_view name,
                       const std::array<WrittenNote, kStringCount>& written,
                       const Tuning::Notes& notes) {
        Tuning tuning;
        tuning.key_ = key;
        tuning.name_ = name;
        tuning.notes_ = notes;
        for (std::size_t i = 0; i < written.size(); ++i) {
            tuning.names_[i] = written[i].name;
        }
        return tuning;
    }

    // "E2" or "Bb3": a written note and its octave digit.
    static std::optional<int> ReadNoteWithOctave(std::string_view text, WrittenNote& written) {
        // Only one octave digit is read, so octaves run 0-9; a shorter text, or one whose last
        // character is not a digit, is no note.
        if (text.size() < 2 || text.back() < '0' || text.back() > '9') {
            return std::nullopt;
        }
        const std::optional<WrittenNote> note = ReadWrittenNote(text.substr(0, text.size() - 1));
        // The note must read back exactly as written, so a lower-case letter or a sharp or flat
        // sign, which ReadWrittenNote normalises, is refused here.
        if (!note || note->name != text.substr(0, text.size() - 1)) {
            return std::nullopt;
        }
        written = *note;
        return NoteInOctave(*note, text.back() - '0');
    }

    // Each row is built with Make rather than Of, so this never calls NamedTunings while that
    // static is still being built.
    static std::vector<Tuning> Named() {
        std::vector<Tuning> tunings;
        for (const NamedTuningRow& row : kNamedTunings) {
            std::array<WrittenNote, kStringCount> written;
            Tuning::Notes notes{};
            const std::vector<std::string_view> words = Words(row.notes);
            for (std::size_t i = 0; i < notes.size(); ++i) {
                notes[i] = *ReadNoteWithOctave(words[i], written[i]);
            }
            tunings.push_back(Make(row.key, row.name, written, notes));
        }
        return tunings;
    }

    // The named tuning with these notes, or the typed one named by its notes.
    static Tuning Of(const std::array<WrittenNote, kStringCount>& written,
                     const Tuning::Notes& notes) {
        // Matches on MIDI notes alone. Typing "D# G# C# F# A# D#" gives Half step down, spelt Eb
        // Ab Db Gb Bb Eb, with its key.
        for (const Tuning& named : NamedTunings()) {
            if (named.notes_ == notes) {
                return named;
            }
        }
        std::string name;
        for (const WrittenNote& note : written) {
            name += (name.empty() ? "" : " ") + note.name;
        }
        return Make({}, name, written, notes);
    }

    // The caller has checked there are six words. The first word that is no note refuses the whole
    // tuning; each accepted note goes to the pitch nearest its string's standard one.
    static std::optional<Tuning> Typed(const std::vector<std::string_view>& words,
                                       std::string* problem) {
        std::array<WrittenNote, kStringCount> written;
        Tuning::Notes notes{};
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const std::optional<WrittenNote> note = ReadWrittenNote(words[i]);
            if (!note) {
                Refuse(problem, Quoted(words[i]) + " is not a note name (a letter A to G, then "
                                                   "# or b if the note is sharp or flat)");
                return std::nullopt;
            }
            written[i] = *note;
            notes[i] = NearestTo(Tuning::Standard().notes_[i], note->pitchClass);
        }
        return Of(written, notes);
    }

    static std::optional<Tuning> FromText(std::string_view text) {
        std::array<WrittenNote, kStringCount> written;
        Tuning::Notes notes{};
        std::size_t at = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // A note is a letter, perhaps a sharp or flat, and the octave digit.
            const bool altered =
                at + 1 < text.size() && (text[at + 1] == '#' || text[at + 1] == 'b');
            // A second character of 'b' always means flat, so the note takes three characters:
            // "Bb3" is read whole and "B3" as two.
            const std::size_t length = altered ? 3 : 2;
            const std::optional<int> note = ReadNoteWithOctave(text.substr(at, length), written[i]);
            // A note out of its string's reach is refused, so no stored text gives a tuning that
            // ReadTuning could not.
            if (!note || !WithinReach(Tuning::Standard().notes_[i], *note)) {
                return std::nullopt;
            }
            notes[i] = *note;
            at += length;
        }
        // Characters left after the sixth note mean damage.
        return at == text.size() ? std::optional<Tuning>(Of(written, notes)) : std::nullopt;
    }
};

const Tuning& Tuning::Standard() {
    return NamedTunings().front();
}

const std::vector<Tuning>& NamedTunings() {
    // As a function-local static, this is built once, on the first call, from the table.
    static const std::vector<Tuning> tunings = TuningTables::Named();
    return tunings;
}

// Named tunings are compared after lowering each word and joining with single blanks, so "DROP  D"
// and "drop,d" both match Drop D; only then are six words read as notes.
std::optional<Tuning> ReadTuning(std::string_view text, std::string* problem) {
    const std::vector<std::string_view> words = Words(text);
    std::string spaced;
    for (std::string_view word : words) {
        spaced += (spaced.empty() ? "" : " ") + Lower(word);
    }
    for (const Tuning& named : NamedTunings()) {
        if (spaced == named.key() || spaced == Lower(named.name())) {
            return named;
        }
    }
    if (words.size() == kStringCount) {
        return TuningTables::Typed(words, problem);
    }
    // Zero or one word is taken as a mistyped name, and any other count as the wrong number of
    // notes.
    if (words.size() <= 1) {
        Refuse(problem, "unknown tuning " + Quoted(text) + ": give one of " + NamedKeys() +
                            ", or six note names from the lowest string to the highest, such as "
                            "\"D A D G A D\"");
    } else {
        Refuse(problem, "a tuning needs six note names, one for each string from the lowest to "
                        "the highest; " +
                            Quoted(text) + " has " + std::to_string(words.size()));
    }
    return std::nullopt;
}

// Tests the notes, not the key, so a tuning that sounds like standard is given no name.
std::string StringsLabel(const TuningAndCapo& strings) {
    const std::string capo = std::to_string(strings.capo);
    if (strings.tuning.isStandard()) {
        return strings.capo == 0 ? std::string() : "Capo " + capo;
    }
    return strings.capo == 0 ? strings.tuning.name() : strings.tuning.name() + ", capo " + capo;
}

// from_chars would take a leading '-', hence the check of the first character; an empty text also
// fails here. Leading zeros pass: "03" is 3.
std::optional<int> ReadCapo(std::string_view text, std::string* problem) {
    int capo = -1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, capo);
    const bool digits = !text.empty() && text.front() != '-' && text.front() != '+';
    if (!digits || error != std::errc() || stop != end || capo < 0 || capo > kHighestCapo) {
        Refuse(problem, "the capo is a fret from 0 to " + std::to_string(kHighestCapo) + ", not " +
                            Quoted(text));
        return std::nullopt;
    }
    return capo;
}

// Notes are run together with no separator; FromText finds their ends by the octave digit and the
// '#' or 'b'.
std::string WriteTuningText(const TuningAndCapo& strings) {
    std::string text;
    const Tuning& tuning = strings.tuning;
    for (std::size_t i = 0; i < tuning.openNotes().size(); ++i) {
        const std::string& name = tuning.noteNames()[i];
        text += name + std::to_string(OctaveOf(name, tuning.openNotes()[i]));
    }
    return text + kCapoSeparator + std::to_string(strings.capo);
}

std::optional<TuningAndCapo> ReadTuningText(std::string_view text, std::string* problem) {
    // Without ':' there is nothing to read.
    const std::size_t separator = text.find(kCapoSeparator);
    const std::optional<Tuning> tuning = separator == std::string_view::npos
                                             ? std::nullopt
                                             : TuningTables::FromText(text.substr(0, separator));
    // The capo is read only after a tuning was read, and its own message is not asked for, so
    // every failure gives the one "damaged" message below.
    const std::optional<int> capo = tuning ? ReadCapo(text.substr(separator + 1)) : std::nullopt;
    // Only the one way of writing each tuning and capo is read: anything else is damage.
    if (!capo || WriteTuningText({*tuning, *capo}) != text) {
        Refuse(problem, "the tuning and capo " + Quoted(text) + " are damaged");
        return std::nullopt;
    }
    return TuningAndCapo{*tuning, *capo};
}

} // namespace fbs
