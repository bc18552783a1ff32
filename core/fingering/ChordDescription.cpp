/*
 * Builds the spoken sentence for the shown chord. DescribeShownChord joins the chord's name, any
 * strings label, the inversion and the alternative's place in the count, then adds one phrase per
 * string from describeString. Each phrase takes its degree word from SpokenDegree, which indexes
 * kSpokenDegrees by interval code, and its fret from the highest finger in that string's grid
 * column.
 */
#include "core/fingering/ChordDescription.h"

#include "core/music/Formulas.h"
#include "core/music/MusicTables.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace fbs {
namespace {

// By interval code from 11 (the root) up, in the order of the degree labels.
constexpr std::string_view kSpokenDegrees[] = {"root",
                                               "flat second",
                                               "second",
                                               "flat third",
                                               "third",
                                               "fourth",
                                               "flat fifth",
                                               "fifth",
                                               "sharp fifth",
                                               "sixth",
                                               "double flat seventh",
                                               "flat seventh",
                                               "seventh",
                                               "flat ninth",
                                               "ninth",
                                               "flat tenth",
                                               "eleventh",
                                               "flat twelfth",
                                               "sharp twelfth",
                                               "thirteenth",
                                               "sharp ninth"};
// The first interval code, a silent string, has no word, so there is one fewer word than codes.
static_assert(std::size(kSpokenDegrees) == kIntervalCodeCount - 1, "one word per degree label");

std::string trimmed(std::string_view text) {
    // Only spaces are trimmed, and empty or all-space text gives an empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string lowerCase(std::string text) {
    // Each byte goes through unsigned char because passing tolower a negative char value is
    // undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "string 5 fret 3, finger 3, root", "string 3 open, fifth" or "string 6 not played".
std::string describeString(const Fingering& fingering, int string) {
    // Index 0 is spoken as the highest string number, so with six strings it becomes "string 6".
    const std::string name = "string " + std::to_string(kStringCount - string);
    const std::string_view degree = SpokenDegree(fingering.intervalCode(string));
    // A string whose code has no degree word is spoken as not played, whatever its mark.
    if (fingering.mark(string) == StringMark::Muted || degree.empty())
        return name + " not played";
    if (fingering.mark(string) == StringMark::Open)
        return name + " open, " + std::string(degree);
    // A string sounds at its highest finger, as it is played.
    for (int row = kGridRows - 1; row >= 0; --row) {
        const int finger = fingering.fingerAt(row, string);
        if (finger != kNoFinger) {
            return name + " fret " + std::to_string(fingering.baseFret() + row) + ", finger " +
                   std::to_string(finger) + ", " + std::string(degree);
        }
    }
    // A string marked neither muted nor open but with an empty grid column reads as open.
    return name + " open, " + std::string(degree);
}

} // namespace

std::string_view SpokenDegree(int code) {
    // Codes at or below kFirstIntervalCode or above kLastIntervalCode give an empty view, which
    // describeString speaks as not played.
    if (code <= kFirstIntervalCode || code > kLastIntervalCode)
        return {};
    return kSpokenDegrees[code - kRootIntervalCode];
}

std::string DescribeShownChord(const ChordState& chord) {
    const Fingering* shown = ShownFingering(chord);
    // A root of 0 or no shown fingering means there is nothing to speak.
    if (chord.CurrentRoot == 0 || !shown)
        return {};
    std::string text =
        trimmed(ViewerName(chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula)) + ", ";
    // Other strings are said before the fingering they change: "DADGAD, ", "capo 3, ".
    if (const std::string strings = StringsLabel(chord.Strings); !strings.empty())
        text += (chord.Strings.tuning.isStandard() ? lowerCase(strings) : strings) + ", ";
    // The label of a non-standard tuning keeps its case, as "DADGAD". The inversion name is
    // trimmed and lowercased, as in "root position".
    text += lowerCase(trimmed(InversionNames(chord.CurrentInversion))) + ", alternative " +
            std::to_string(chord.CurrentAlternative) + " of " +
            std::to_string(chord.AlternativeCount()) + ":";
    for (int string = 0; string < kStringCount; ++string)
        text += (string == 0 ? " " : "; ") + describeString(*shown, string);
    return text;
}

} // namespace fbs
