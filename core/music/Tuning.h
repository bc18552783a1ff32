#pragma once

// How the six strings are tuned and where a capo clamps them. A tuning is six open-string
// notes, lowest string first (the order chord diagrams and the fingering search keep them in),
// each with its written name; it comes from the nine named tunings, from six note names a user
// types, or back from the short text a document stores.
//
// Frets are counted from the capo, as chord books count them: the note a string sounds is its
// tuned note + the capo + the fret.

#include "core/music/MusicTables.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fbs {

inline constexpr int kHighestCapo = 12;
// A typed note takes the pitch nearest the string's standard one; retuning further than this
// would slacken or strain the string beyond use.
inline constexpr int kWidestRetune = 6;
// The longest text WriteTuningText gives: six notes of up to three characters, ':' and the capo.
inline constexpr std::size_t kLongestTuningText = 21;

class Tuning {
public:
    using Notes = std::array<int, kStringCount>;         // MIDI notes, string 6 first
    using Names = std::array<std::string, kStringCount>; // "E", "Bb", ..., string 6 first

    static const Tuning& Standard();

    // "Standard", "Drop D", ... for a named tuning; the six names ("C G D G B D") otherwise.
    const std::string& name() const { return name_; }
    // The command line's name of a named tuning ("drop-d"); empty for any other.
    const std::string& key() const { return key_; }
    const Notes& openNotes() const { return notes_; }
    const Names& noteNames() const { return names_; }
    bool isStandard() const { return notes_ == Standard().notes_; }

    bool operator==(const Tuning&) const = default;

private:
    friend struct TuningTables;
    Tuning() = default;

    std::string key_;
    std::string name_;
    Notes notes_{};
    Names names_;
};

// The nine named tunings, standard first.
const std::vector<Tuning>& NamedTunings();

// A tuning as a user names it: a named tuning's key or name in any case ("drop-d", "Drop D"),
// or six note names from the lowest string to the highest, separated by blanks or commas
// ("D A D G A D", "d,a,d,g,a,d"). Each typed note takes the pitch nearest its string's standard
// one. Notes that are those of a named tuning give that tuning. Nothing when the text is none
// of these; `problem` then says why.
std::optional<Tuning> ReadTuning(std::string_view text, std::string* problem = nullptr);

// A capo as a user types it: a fret 0-12 in decimal digits.
std::optional<int> ReadCapo(std::string_view text, std::string* problem = nullptr);

// The strings as the fretting hand finds them.
struct TuningAndCapo {
    Tuning tuning = Tuning::Standard();
    int capo = 0;

    // MIDI note of a string (0 = string 6) played open, the capo included.
    int openNote(int string) const {
        return tuning.openNotes()[static_cast<std::size_t>(string)] + capo;
    }
    bool isStandard() const { return tuning.isStandard() && capo == 0; }

    bool operator==(const TuningAndCapo&) const = default;
};

// The strings as a chord's caption names them: empty for standard tuning without a capo, else
// the tuning's name and the capo: "DADGAD", "Capo 3", "Drop D, capo 2", "C G D G B D, capo 5".
std::string StringsLabel(const TuningAndCapo& strings);

// The short text a document keeps: each open note with its octave, lowest first, then ':' and
// the capo: "D2A2D3G3A3D4:0", "Eb2Ab2Db3Gb3Bb3Eb4:3". At most kLongestTuningText characters.
std::string WriteTuningText(const TuningAndCapo& strings);
// The tuning and capo of such a text; nothing for any text WriteTuningText would not have
// written (a note out of its string's range, a capo over 12, a leading zero, blanks, ...), so
// a damaged text is refused rather than misread.
std::optional<TuningAndCapo> ReadTuningText(std::string_view text, std::string* problem = nullptr);

} // namespace fbs
