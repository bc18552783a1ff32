/*
 * Turns a typed shape into frets. FretTexts splits the text into one piece per string, ReadFret
 * checks and reads each piece, and ReadFrets demands exactly six pieces. NotesOfFrets and
 * AlternativeOfFrets then use such frets to find the sounding notes or the matching stored
 * alternative.
 */
#include "core/fingering/FretsText.h"

#include "core/fingering/ShapeText.h"
#include "core/music/TypedTextProblem.h"

#include <algorithm>
#include <vector>

namespace fbs::fingerings {

namespace {

constexpr std::size_t kLongestFret = 2; // digits

// The written frets, one text per string: split at commas, or one character each.
std::vector<std::string_view> FretTexts(std::string_view text) {
    std::vector<std::string_view> texts;
    // Without commas each character is one string's fret, so run-together text holds only
    // one-digit frets: "x32010" gives six pieces, while "x,10,12" needs its commas.
    if (text.find(',') == std::string_view::npos) {
        for (std::size_t at = 0; at < text.size(); ++at) {
            texts.push_back(text.substr(at, 1));
        }
        return texts;
    }
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        // When no comma is left, comma - at is huge and substr takes the rest of the text. A
        // trailing comma leaves an empty last piece, which ReadFret refuses.
        texts.push_back(text.substr(at, comma - at));
        if (comma == std::string_view::npos) {
            return texts;
        }
        at = comma + 1;
    }
}

bool ReadFret(std::string_view text, int& fret, std::string* problem) {
    if (text == "x" || text == "X") {
        fret = kMuted;
        return true;
    }
    // Only one or two digits pass, so a sign, a space or "024" is refused before std::stoi can
    // read it.
    const bool digits =
        !text.empty() && text.size() <= kLongestFret &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) {
        return Refuse(problem, Quoted(text) +
                                   " is no fret: write x for a string not played, or "
                                   "a fret from 0 (open) to " +
                                   std::to_string(kHighestTypedFret));
    }
    fret = std::stoi(std::string(text));
    if (fret > kHighestTypedFret) {
        return Refuse(problem, "fret " + std::to_string(fret) + " is past the " +
                                   std::to_string(kHighestTypedFret) + "th");
    }
    return true;
}

} // namespace

std::optional<Frets> ReadFrets(std::string_view text, std::string* problem) {
    const std::vector<std::string_view> texts = FretTexts(text);
    // The count is checked before any fret is read, so "x3201" is refused for its length alone.
    if (texts.size() != kColumns) {
        Refuse(problem, "the shape " + Quoted(text) +
                            " needs a fret for each of the six strings, string 6 first: "
                            "x32010 or x,3,2,0,1,0");
        return std::nullopt;
    }
    Frets frets{};
    for (std::size_t column = 0; column < kColumns; ++column) {
        if (!ReadFret(texts[column], frets[column], problem)) {
            return std::nullopt;
        }
    }
    return frets;
}

std::array<int, kColumns> NotesOfFrets(const Frets& frets, const TuningAndCapo& strings) {
    std::array<int, kColumns> notes{};
    for (int column = 0; column < kColumns; ++column) {
        const int fret = frets[static_cast<std::size_t>(column)];
        notes[static_cast<std::size_t>(column)] =
            fret == kMuted ? 0 : strings.openNote(column) + fret;
    }
    return notes;
}

int AlternativeOfFrets(const ChordState& chord, const Frets& frets) {
    for (int alternative = 1; alternative <= chord.AlternativeCount(); ++alternative) {
        // The first stored alternative whose frets equal these wins. Numbering starts at 1 so that
        // 0 can mean none.
        if (FretsOfShape(chord.Alternatives[static_cast<std::size_t>(alternative - 1)]) == frets) {
            return alternative;
        }
    }
    return 0;
}

} // namespace fbs::fingerings
