/*
 * Reads written notes back to pitch classes. A letter takes its class from a fixed C-major table,
 * each accidental moves it one semitone, and the sum is wrapped into 0-11.
 */
#include "core/music/Pitches.h"

#include "core/music/MusicTables.h"

#include <array>

namespace fbs {

namespace {

std::optional<int> LetterPitchClass(char letter) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr std::array<int, 7> kPitchClass = {0, 2, 4, 5, 7, 9, 11};
    const auto at = kLetters.find(letter);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return kPitchClass[at];
}

} // namespace

// C++ keeps the sign of the dividend in %, so -1 % 12 is -1; adding 12 and taking % again gives
// 11.
int WrapPitchClass(int semitones) {
    return ((semitones % kPitchClasses) + kPitchClasses) % kPitchClasses;
}

std::optional<int> PitchClassOfNote(std::string_view note) {
    if (note.empty()) {
        return std::nullopt;
    }
    auto pitch = LetterPitchClass(note.front());
    if (!pitch) {
        return std::nullopt;
    }
    // A blank is passed over wherever it stands, not only at the end; "F##" gives 5 + 2 = 7.
    for (char accidental : note.substr(1)) {
        if (accidental == '#') {
            ++*pitch;
        } else if (accidental == 'b') {
            --*pitch;
        } else if (accidental != ' ') {
            return std::nullopt;
        }
    }
    return WrapPitchClass(*pitch);
}

// A spelling that will not read counts as 0, so the result is still 0-11.
int SemitonesOfCode(int code) {
    constexpr int kRootA = 1;
    const auto a = PitchClassOfNote(NoteNames(kRootA, 0));
    const auto note = PitchClassOfNote(SpellDegree(kRootA, 0, code));
    return WrapPitchClass(note.value_or(0) - a.value_or(0));
}

} // namespace fbs
