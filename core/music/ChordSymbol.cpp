/*
 * Reads chord symbols typed in any of the usual spellings and writes them back in the table's own.
 * ReadChordSymbol normalises the text, takes a root of one letter and at most one sharp or flat,
 * and finds its root number and flag among the names NoteNames writes. It then hands the rest of
 * the text to FormulaOfSuffix, which tries each formula's normalised short name first and then the
 * alias lists. Any failure stops the read and fills `problem` through Refuse. WriteChordSymbol
 * builds the plain symbol from the tables, and GuitaristAccidentalFlag picks a root's spelling
 * from the formula's degree list.
 */
#include "core/music/ChordSymbol.h"

#include "core/music/Formulas.h"
#include "core/music/Pitches.h"
#include "core/music/TypedTextProblem.h"

#include <algorithm>
#include <iterator>

namespace fbs {

namespace {

// Multi-byte UTF-8 signs that Normalised turns into the ASCII '#', 'b' and '-' the tables and
// aliases use.
constexpr std::string_view kSharpSign = "\u266F";
constexpr std::string_view kFlatSign = "\u266D";
constexpr std::string_view kMinusSign = "\u2212";

// The other ways chord books and song sheets write a chord type, blank-separated, each as
// normalised (no blanks or parentheses), by the short name of the formula they stand for.
struct Aliases {
    std::string_view shortName;
    std::string_view texts;
};

// Searched in order, and the first row that holds the word wins. The empty suffix never reaches
// this table, because FormulaOfShortName already matches it to major.
constexpr Aliases kAliases[] = {
    {"", "M maj Maj major"},
    {"maj7", "M7 Maj7 ma7 j7 \u0394 \u03947"},
    {"m", "min mi - minor"},
    {"m7", "min7 mi7 -7"},
    {"7", "dom7"},
    {"7sus4", "7sus"},
    {"sus4", "sus"},
    {"6", "maj6 M6"},
    {"m6", "min6 -6"},
    {"6/9", "69 6add9"},
    {"add9", "add2"},
    {"m(add9)", "minadd9 -add9"},
    {"dim", "\u00B0 o"},
    {"dim7", "\u00B07 o7"},
    {"aug", "+ +5"},
    {"m7b5", "\u00F8 \u00F87 m7-5 min7b5 -7b5"},
    {"m(maj7)", "mM7 mMaj7 minmaj7 -maj7 m/maj7 -\u03947 m\u03947"},
    {"7b5", "7-5"},
    {"7#5", "7+5 +7 aug7"},
    {"7b9", "7-9"},
    {"7#9", "7+9"},
    {"9", "dom9"},
    {"m9", "min9 -9"},
    {"maj9", "M9 Maj9 \u03949"},
    {"m11", "min11 -11"},
};

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(from, at);
        // When `found` is npos the count wraps to a huge value, which substr clamps, so the last
        // append takes the rest of the text.
        replaced.append(text.substr(at, found - at));
        if (found == std::string_view::npos)
            return replaced;
        replaced.append(to);
        at = found + from.size();
    }
}

// One way of writing each spelling: no blanks or parentheses, plain sharps, flats and minus.
std::string Normalised(std::string_view text) {
    std::string plain;
    std::copy_if(text.begin(), text.end(), std::back_inserter(plain),
                 [](char c) { return c != ' ' && c != '\t' && c != '(' && c != ')'; });
    plain = Replaced(plain, kSharpSign, "#");
    plain = Replaced(plain, kFlatSign, "b");
    return Replaced(plain, kMinusSign, "-");
}

// Each short name is normalised the same way as the suffix, so "m(maj7)" is matched as "mmaj7".
// The empty suffix of a bare root matches formula 1, major.
int FormulaOfShortName(std::string_view suffix) {
    for (int formula = 1; formula <= kVocabularyFormulaCount; ++formula) {
        if (Normalised(FormulaTable(formula).shortName) == suffix) {
            return formula;
        }
    }
    return 0;
}

bool IsOneOf(std::string_view word, std::string_view words) {
    for (std::size_t at = 0; at <= words.size();) {
        // min with size turns a missing blank into the end of the list, and `at` runs up to size
        // so that the last word is tested too.
        const std::size_t end = std::min(words.find(' ', at), words.size());
        if (words.substr(at, end - at) == word) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

int FormulaOfSuffix(std::string_view suffix) {
    if (const int formula = FormulaOfShortName(suffix)) {
        return formula;
    }
    // Example: "Cmin7" leaves "min7", which equals no short name. The m7 row lists it, so the
    // result is formula 4.
    for (const Aliases& aliases : kAliases) {
        if (IsOneOf(suffix, aliases.texts)) {
            return FormulaOfShortName(Normalised(aliases.shortName));
        }
    }
    return 0;
}

std::string_view WrittenRoot(int root, int flag) {
    std::string_view name = NoteNames(root, flag);
    // Drops the blank that pads one-letter names to two characters; empty for a root out of range.
    return name.substr(0, name.find(' '));
}

// Root and flag of a written root among the names the tables write.
std::optional<ChordSymbol> RootNamed(std::string_view name) {
    for (int root = 1; root <= kRootCount; ++root) {
        // Flag 0 is tried first, so a root with one name ("C") comes back with flag 0. The formula
        // stays 0 for the caller to fill.
        for (int flag = 0; flag <= 1; ++flag) {
            if (WrittenRoot(root, flag) == name) {
                return ChordSymbol{root, flag, 0};
            }
        }
    }
    return std::nullopt;
}

// The name the tables write for the pitch of a root they do not write (Cb, Fb, E#, B#).
std::string_view UsualName(std::string_view name) {
    // A name PitchClassOfNote cannot read falls to pitch class 0. The flat spelling of the first
    // root of matching pitch is returned.
    const int pitchClass = PitchClassOfNote(name).value_or(0);
    for (int root = 1; root <= kRootCount; ++root) {
        if (PitchClassOfNote(NoteNames(root, 0)) == pitchClass) {
            return WrittenRoot(root, 0);
        }
    }
    return {};
}

} // namespace

std::optional<ChordSymbol> ReadChordSymbol(std::string_view text, std::string* problem) {
    const std::string symbol = Normalised(text);
    // Blanks and parentheses are gone by now, so " C (maj7)" passes. A lower-case root is refused.
    if (symbol.empty() || symbol.front() < 'A' || symbol.front() > 'G') {
        Refuse(problem, "unknown chord " + Quoted(text) +
                            ": a chord symbol begins with its root, a capital letter A to G");
        return std::nullopt;
    }
    // A second character '#' or 'b' always joins the root, so "Cb" reaches RootNamed, fails there
    // and is refused with the name the tables write for its pitch.
    const bool altered = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b');
    const std::string name = symbol.substr(0, altered ? 2 : 1);
    std::optional<ChordSymbol> chord = RootNamed(name);
    if (!chord) {
        Refuse(problem, "unknown chord " + Quoted(text) + ": write the root " + Quoted(name) +
                            " as " + Quoted(UsualName(name)));
        return std::nullopt;
    }
    const std::string suffix = symbol.substr(name.size());
    chord->formula = FormulaOfSuffix(suffix);
    if (chord->formula == 0) {
        Refuse(problem, "unknown chord " + Quoted(text) + ": " + Quoted(suffix) +
                            " is no chord type this program knows (such as m, 7, maj7, m7, "
                            "sus4, dim, m7b5, 9)");
        return std::nullopt;
    }
    return chord;
}

std::string WriteChordSymbol(const ChordSymbol& chord) {
    const std::string_view root = WrittenRoot(chord.root, chord.accidentalFlag);
    const Formula& formula = FormulaTable(chord.formula);
    // Catches out-of-range input: NoteNames gives an empty name for a bad root, and FormulaTable
    // gives an all-empty row, whose code is empty.
    if (root.empty() || formula.code.empty()) {
        return {};
    }
    return std::string(root) + formula.shortName;
}

int GuitaristAccidentalFlag(int root, int formula) {
    constexpr int kCSharp = 5;
    constexpr int kFSharp = 10;
    constexpr int kGSharp = 12;
    constexpr std::string_view kMinorThird = " b3";
    if (root == kFSharp) {
        return 1;
    }
    if (root != kCSharp && root != kGSharp) {
        return 0;
    }
    // Tones carry a leading blank in the degree list, so " b3" matches only the minor-third field.
    // Example: root 5 with minor (3) gives 1, "C#m"; with major (1) it gives 0, "Db".
    return FormulaTable(formula).degrees.find(kMinorThird) != std::string::npos ? 1 : 0;
}

} // namespace fbs
