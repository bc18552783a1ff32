/*
 * Converts between chord charts and ChordPro songs in both directions. Going out,
 * ChordProSongOfChart reads each chart entry's symbol and diagram, turns the diagram into frets
 * and fingers, and writes one {define} line per entry and then a single line of bracketed uses.
 * Coming in, ChartOfSong hands the parsed song to a SongReader. The reader indexes definitions by
 * name, names each bracketed chord the first time it is used, and picks a fingering: a library
 * alternative with the same frets, the song's own fingering checked against the chord's tones, or
 * a library alternative chosen by number or bass. Every choice ends in store, which builds a
 * ChordState and adds its entry to one ChordChart, and every refusal becomes a warning merged with
 * the song's own and sorted by line.
 */
#include "core/chart/ChordProChart.h"

#include "core/chart/ChartFile.h"
#include "core/chart/ChordChart.h"
#include "core/fingering/ChordState.h"
#include "core/fingering/ComputedFingerings.h"
#include "core/fingering/FingerAssignment.h"
#include "core/fingering/ShapeText.h"
#include "core/music/ChordSymbol.h"
#include "core/music/Pitches.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>

namespace fbs {

namespace {

using fingerings::Frets;
using fingerings::kMuted;
using fingerings::kOpen;

// ---- Chart to song ----

Frets fretsOfDiagram(const ChordDiagram& diagram) {
    Frets frets{};
    for (int string = 0; string < kStringCount; ++string) {
        int& fret = frets[static_cast<std::size_t>(string)];
        // Every string starts muted unless it is marked open, and only strings marked with a
        // finger or Nothing go on to the grid; such a string with no finger in any row stays
        // muted.
        fret = diagram.mark(string) == StringMark::Open ? kOpen : kMuted;
        if (diagram.mark(string) == StringMark::Open || diagram.mark(string) == StringMark::Muted)
            continue;
        // A fretted string sounds at its highest finger, as under a barre.
        for (int row = 0; row < kGridRows; ++row) {
            // Each finger found overwrites the fret, so the last row wins: base fret 3 with
            // fingers in rows 0 and 2 gives fret 5.
            if (diagram.fingerAt(row, string) != kNoFinger)
                fret = diagram.baseFret + row;
        }
    }
    return frets;
}

std::array<int, kStringCount> fingersOfDiagram(const ChordDiagram& diagram) {
    std::array<int, kStringCount> fingers{};
    for (int string = 0; string < kStringCount; ++string) {
        const int mark = static_cast<int>(diagram.mark(string));
        // The mark above a fretted string is stored as its finger digit, so marks 1-4 become that
        // finger and Nothing, Muted or Open become 0.
        fingers[static_cast<std::size_t>(string)] = IsFingerDigit(mark) ? mark : 0;
    }
    return fingers;
}

// A file name may hold what would end the directive or the line early.
std::string directiveText(std::string_view text) {
    std::string plain(text);
    for (char& c : plain) {
        // Bytes of 0x80 and above are not below a space as unsigned char, so multibyte UTF-8
        // passes through unchanged.
        if (c == '{')
            c = '(';
        else if (c == '}')
            c = ')';
        else if (static_cast<unsigned char>(c) < ' ')
            c = ' ';
    }
    return plain;
}

// ---- Song to chart ----

// What a chord in brackets names.
struct NamedChord {
    ChordSymbol chord;
    std::optional<int> bass;        // pitch class of a slash chord's bass
    std::optional<int> alternative; // the alternative "C(3)" names
};

std::optional<int> bassOf(std::string_view text) {
    std::string note(text);
    // Only the first sharp sign and the first flat sign are turned into their ASCII letters before
    // the note is read.
    for (const auto& [sign, plain] : {std::pair{"\u266F", "#"}, std::pair{"\u266D", "b"}}) {
        if (const std::size_t at = note.find(sign); at != std::string::npos)
            note.replace(at, std::string_view(sign).size(), plain);
    }
    if (note.empty() || note.size() > 3)
        return std::nullopt;
    return PitchClassOfNote(note);
}

// "C(3)": the chord's name and the alternative number (1-15) after it.
std::optional<std::pair<std::string_view, int>> withAlternative(std::string_view name) {
    const std::size_t open = name.rfind('(');
    // The parentheses must end the name and hold at least one character: "C()" has open 1 and size
    // 3, and 1 + 2 >= 3 refuses it.
    if (open == std::string_view::npos || !name.ends_with(')') || open + 2 >= name.size())
        return std::nullopt;
    const std::string_view digits = name.substr(open + 1, name.size() - open - 2);
    // At most two digits, so stoi cannot overflow. For "C(3)" the digits are "3" and the result is
    // ("C", 3).
    if (digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(std::string(digits));
    if (number < 1 || number > kMaxAlternatives)
        return std::nullopt;
    return std::pair{name.substr(0, open), number};
}

// The chord a written name stands for; `problem` says why there is none.
std::optional<NamedChord> nameChord(std::string_view written, std::string* problem) {
    // Only this first, whole-name attempt writes `problem`; when both fallbacks fail, the reason
    // given is still the one from this attempt.
    if (std::optional<ChordSymbol> chord = ReadChordSymbol(written, problem))
        return NamedChord{*chord, std::nullopt, std::nullopt};
    if (const auto numbered = withAlternative(written)) {
        if (std::optional<ChordSymbol> chord = ReadChordSymbol(numbered->first))
            return NamedChord{*chord, std::nullopt, numbered->second};
    }
    // A slash chord splits at its last slash: "G/B" reads G as the chord and B as the bass, and
    // both halves must read or the name is refused.
    const std::size_t slash = written.rfind('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    std::optional<ChordSymbol> chord = ReadChordSymbol(written.substr(0, slash));
    const std::optional<int> bass = bassOf(written.substr(slash + 1));
    if (!chord || !bass)
        return std::nullopt;
    return NamedChord{*chord, bass, std::nullopt};
}

int bassPitchClass(const Fingering& fingering) {
    // Entries equal to 0 are passed over and the first other entry is wrapped to a pitch class;
    // the result is -1 when every entry is 0.
    for (const int note : fingering.soundingNotes()) {
        if (note != 0)
            return WrapPitchClass(note);
    }
    return -1;
}

// The fingers a song gives, as the search writes them; nothing when a fretted string has none,
// a finger is given two frets, or the first finger lies across a string it cannot.
std::optional<fingerings::FingerAssignment> songFingers(const ChordProDefinition& definition) {
    if (!definition.fingers)
        return std::nullopt;
    fingerings::FingerAssignment assignment;
    std::optional<fingerings::Barre> barre;
    // fretOfFinger[f] is the fret that finger f was first placed at, or 0 while it is unplaced.
    std::array<int, fingerings::kFingers + 1> fretOfFinger{};
    for (std::size_t column = 0; column < kStringCount; ++column) {
        const int fret = definition.frets[column];
        const int finger = (*definition.fingers)[column];
        if (fret <= kOpen)
            continue;
        int& placed = fretOfFinger[static_cast<std::size_t>(finger)];
        // Refused: a fretted string with finger 0, or one finger on two frets, such as finger 2 at
        // frets 3 and 4.
        if (finger == 0 || (placed != 0 && placed != fret))
            return std::nullopt;
        placed = fret;
        assignment.fingers[column] = finger;
        // The first finger on two strings or more of one fret lies across them.
        if (finger == fingerings::kBarreFinger) {
            const int at = static_cast<int>(column);
            // The barre opens at the first column the first finger touches. Because the check
            // above keeps that finger on one fret, every later column it touches extends the
            // barre.
            if (barre && barre->fret == fret)
                barre->lastColumn = at;
            else if (!barre)
                barre = fingerings::Barre{fret, at, at};
        }
    }
    // A first finger on a single string is plain fretting, so the assignment is returned without a
    // barre.
    if (!barre || barre->lastColumn == barre->firstColumn)
        return assignment;
    // A barre would stop an open string under it, or one fretted below it.
    for (int column = barre->firstColumn; column <= barre->lastColumn; ++column) {
        // Muted strings inside the span pass. Frets 1 3 3 2 1 1 fingered 1 3 4 2 1 1 give a barre
        // at fret 1 over columns 0-5, but an open string anywhere in that span would refuse it.
        const int fret = definition.frets[static_cast<std::size_t>(column)];
        if (fret == kOpen || (fret > kOpen && fret < barre->fret))
            return std::nullopt;
    }
    assignment.barre = barre;
    return assignment;
}

// The song's own fingering of a chord; nothing, and `problem` says why, when it is none the
// program can keep: a string sounds no tone of the chord, no hand can hold it, or it spans more
// frets than a diagram shows.
std::optional<Fingering> definedFingering(const ChordSymbol& chord,
                                          const ChordProDefinition& definition,
                                          std::string* problem) {
    const fingerings::ChordSpec tones = fingerings::ChordSpecFor(chord.root, chord.formula);
    fingerings::Voicing voicing;
    voicing.frets = definition.frets;
    bool sounds = false;
    for (int column = 0; column < kStringCount; ++column) {
        const int fret = definition.frets[static_cast<std::size_t>(column)];
        // A muted string takes kFirstIntervalCode. Any other string must sound a tone of the
        // chord, so one stray note refuses the whole definition rather than muting that string.
        const std::optional<int> code =
            fret == kMuted ? std::optional<int>(kFirstIntervalCode)
                           : fingerings::CodeOfNote(tones, fingerings::NoteAt(tones, column, fret));
        if (!code) {
            *problem = "sounds a note that is not in the chord";
            return std::nullopt;
        }
        voicing.codes[static_cast<std::size_t>(column)] = *code;
        sounds = sounds || fret != kMuted;
    }
    if (!sounds) {
        *problem = "sounds no string";
        return std::nullopt;
    }
    // The song's own fingers come first; when it gives none, or gives fingers that songFingers
    // refuses, AssignFingers works them out from the frets alone.
    std::optional<fingerings::FingerAssignment> fingers = songFingers(definition);
    if (!fingers)
        fingers = fingerings::AssignFingers(definition.frets);
    if (!fingers) {
        *problem = "cannot be held by one hand";
        return std::nullopt;
    }
    voicing.fingering = *fingers;
    // The voicing becomes shape text and is parsed back, and a failed parse is reported as a span
    // the diagram cannot show.
    std::optional<Fingering> fingering = Fingering::parse(fingerings::ToChordShape(voicing));
    if (!fingering)
        *problem = "reaches past the five frets of a chord diagram";
    return fingering;
}

class SongReader {
public:
    explicit SongReader(const ChordProSong& song)
        : song_(song) {
        for (const ChordProDefinition& definition : song.definitions)
            definitions_[definition.name] = &definition; // a later definition replaces one before
    }

    SongChart read() {
        // Only the first use of each name is tried; repeats are skipped even when that first try
        // failed, so a bad chord is warned about once.
        std::set<std::string> seen;
        for (const ChordProUse& use : song_.chords) {
            if (chart_.Count() >= kMaxDocumentChords) {
                // The warning is given at the line of the first use that is left out.
                warn(use.line, "the chart holds no more chords; the rest of the song is read past");
                break;
            }
            if (seen.insert(use.name).second)
                add(use);
        }
        SongChart result{chart_.Entries(), song_.warnings};
        result.warnings.insert(result.warnings.end(), warnings_.begin(), warnings_.end());
        // Sorting by line only; the stable sort keeps the song's warnings ahead of the chart's
        // when they share a line.
        std::stable_sort(result.warnings.begin(), result.warnings.end(),
                         [](const auto& a, const auto& b) { return a.line < b.line; });
        return result;
    }

private:
    void warn(int line, std::string text) { warnings_.push_back({line, std::move(text)}); }

    void add(const ChordProUse& use) {
        std::string problem;
        const std::optional<NamedChord> named = nameChord(use.name, &problem);
        if (!named) {
            warn(use.line, "[" + use.name + "] is read past: " +
                               (problem.empty() ? "no chord this program can name" : problem));
            return;
        }
        // The library alternatives depend only on the root and formula; a slash bass or an (N)
        // number does not change them.
        const std::vector<Fingering> alternatives =
            ComputeFingerings(named->chord.root, named->chord.formula);
        if (alternatives.empty()) {
            warn(use.line, "[" + use.name + "] is read past: it has no fingering");
            return;
        }
        // Definitions are looked up under the name exactly as written, so [C(3)] finds only a
        // definition named C(3).
        const auto found = definitions_.find(use.name);
        if (found != definitions_.end() && addDefined(use, *named, alternatives, *found->second))
            return;
        addFromLibrary(use, *named, alternatives);
    }

    // The song's definition, kept; false when the program cannot keep it (and said so).
    bool addDefined(const ChordProUse& use, const NamedChord& named,
                    const std::vector<Fingering>& alternatives,
                    const ChordProDefinition& definition) {
        for (std::size_t i = 0; i < alternatives.size(); ++i) {
            // A library alternative with the same frets is stored under its own number, so a song
            // written from a chart reads back to the same numbers.
            if (fingerings::FretsOfShape(alternatives[i]) == definition.frets) {
                store(use, named.chord, alternatives, static_cast<int>(i) + 1, alternatives[i]);
                return true;
            }
        }
        std::string problem;
        const std::optional<Fingering> own = definedFingering(named.chord, definition, &problem);
        if (!own) {
            warn(definition.line, "the definition of " + use.name + " " + problem +
                                      "; the library's fingering is used");
            return false;
        }
        for (const int n : numbersFor(named, alternatives, own->baseFret())) {
            // Candidates are tried until the chart accepts one that is not a repeat; when every
            // one is AlreadyListed, the definition still counts as kept.
            if (store(use, named.chord, alternatives, n, *own) !=
                ChordChart::AddOutcome::AlreadyListed)
                break;
        }
        return true;
    }

    // The alternative numbers a fingering of the song's own may take, the first free one
    // counting: the number its name gives, then those of the library's alternatives nearest
    // it on the neck, then the numbers past the library's.
    static std::vector<int> numbersFor(const NamedChord& named,
                                       const std::vector<Fingering>& alternatives, int baseFret) {
        std::vector<int> numbers;
        // The named number leads the list and also appears again among 1 to kMaxAlternatives.
        if (named.alternative)
            numbers.push_back(*named.alternative);
        for (int n = 1; n <= kMaxAlternatives; ++n)
            numbers.push_back(n);
        // A number past the library's alternatives sorts at the largest distance, so such numbers
        // keep their rising order after all the library's numbers.
        const auto distance = [&](int n) {
            const auto at = static_cast<std::size_t>(n - 1);
            return at < alternatives.size() ? std::abs(alternatives[at].baseFret() - baseFret)
                                            : std::numeric_limits<int>::max();
        };
        // Library base frets 1, 5 and 8 with the song's base fret 7 give the order 3, 2, 1, then
        // 4, 5 and on; a named number stays first and is not sorted.
        std::stable_sort(numbers.begin() + (named.alternative ? 1 : 0), numbers.end(),
                         [&](int a, int b) { return distance(a) < distance(b); });
        return numbers;
    }

    void addFromLibrary(const ChordProUse& use, const NamedChord& named,
                        const std::vector<Fingering>& alternatives) {
        const int count = static_cast<int>(alternatives.size());
        int number = 1;
        // An (N) past the library's count falls back to alternative 1 without a warning.
        if (named.alternative && *named.alternative >= 1 && *named.alternative <= count)
            number = *named.alternative;
        if (named.bass) {
            // A slash bass overrides the (N) number: the first alternative whose bassPitchClass
            // equals the bass is used.
            const auto withBass =
                std::find_if(alternatives.begin(), alternatives.end(),
                             [&](const Fingering& f) { return bassPitchClass(f) == *named.bass; });
            if (withBass != alternatives.end()) {
                number = static_cast<int>(withBass - alternatives.begin()) + 1;
            } else {
                warn(use.line, "[" + use.name + "] is kept as " + WriteChordSymbol(named.chord) +
                                   ": no fingering of it has that bass");
            }
        }
        store(use, named.chord, alternatives, number,
              alternatives[static_cast<std::size_t>(number - 1)]);
    }

    ChordChart::AddOutcome store(const ChordProUse& use, const ChordSymbol& chord,
                                 const std::vector<Fingering>& alternatives, int number,
                                 const Fingering& fingering) {
        ChordState state;
        state.CurrentRoot = chord.root;
        state.CurrentFormula = chord.formula;
        state.AccidentalFlag = chord.accidentalFlag;
        state.Alternatives = alternatives;
        // The library list is grown to `number` when needed, with every added slot a copy of
        // `fingering`, and then slot number-1 is replaced: with 3 alternatives and number 5, slots
        // 4 and 5 both hold the song's fingering.
        state.Alternatives.resize(
            std::max<std::size_t>(alternatives.size(), static_cast<std::size_t>(number)),
            fingering);
        state.Alternatives[static_cast<std::size_t>(number - 1)] = fingering;
        state.CurrentAlternative = number;
        UpdateInversion(state);
        const ChordChart::AddOutcome outcome = chart_.Add(BuildChordEntry(state)).outcome;
        // Only NotStorable warns here; AlreadyListed goes back to addDefined, which then tries the
        // next number.
        if (outcome == ChordChart::AddOutcome::NotStorable)
            warn(use.line, "[" + use.name + "] is read past: a chart document cannot keep it");
        return outcome;
    }

    const ChordProSong& song_;
    std::map<std::string, const ChordProDefinition*> definitions_;
    ChordChart chart_;
    std::vector<ChordProWarning> warnings_;
};

} // namespace

std::string ChordProSongOfChart(std::string_view title, const std::vector<std::string>& entries) {
    // The title is passed through directiveText so that it cannot close the directive early or
    // break the line.
    std::string song = "{title: " + directiveText(title) + "}\n";
    std::string uses;
    std::set<std::string> named;
    for (const std::string& entry : entries) {
        const ChordEntryFields fields = ReadChordEntry(entry);
        std::string name = WriteChordSymbol({fields.root, fields.accidentalFlag, fields.formula});
        // The first entry of a chord keeps the bare symbol, whatever its alternative; a later
        // entry with the same symbol gets its alternative number, as C and then C(3).
        if (!named.insert(name).second)
            name += "(" + std::to_string(fields.alternative) + ")";
        const ChordDiagram diagram = EntryDiagram(entry);
        song += ChordProDefineLine(name, diagram.baseFret, fretsOfDiagram(diagram),
                                   fingersOfDiagram(diagram)) +
                "\n";
        // The uses are collected as one space-separated line, as "[C] [C(3)]", written after all
        // the define lines.
        uses += (uses.empty() ? "[" : " [") + name + "]";
    }
    return song + uses + "\n";
}

SongChart ChartOfSong(const ChordProSong& song) {
    // The reader is a temporary that is used within this one expression, so its definition
    // pointers never outlive `song`.
    return SongReader(song).read();
}

} // namespace fbs
