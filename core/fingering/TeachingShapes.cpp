/*
 * Turns a fixed table of chord-book grips into fret placements for one chord, and picks the grip
 * that leads. TaughtGrips keeps the rows of the chord's formula, first the open ones and then the
 * movable ones, and asks Placements where each row lies. An open row is used only when its root
 * matches once the capo is counted, and a movable row is moved by the octave-spaced shifts that
 * keep it inside its position range and on the neck. A row's finger text becomes a per-column
 * finger array. LeadingGrip then reads the list in that order.
 */
#include "core/fingering/TeachingShapes.h"

#include "core/fingering/FretsText.h"
#include "core/music/Formulas.h"
#include "core/music/Pitches.h"

#include <algorithm>
#include <array>

namespace fbs::fingerings {

namespace {

// Compared directly with chord.formula, so each value is the formula number the chord uses; Major
// is 1 and the rest count up by one.
enum FormulaNumber { Major = 1, Major7, Minor, Minor7, Seventh, Seventh4, Sus4 };

enum class Reach {
    Open,    // only this root, as written: the open chords and the small first-position grips
    Movable, // moved up or down the neck to every root
};

// One row of the book; frets and fingers are read one character per string column.
struct TeachingShape {
    // A FormulaNumber.
    int formula;
    std::string_view root;    // the root the frets are written for
    std::string_view name;    // how a teacher calls it, for the reader of this table
    std::string_view frets;   // string 6 first
    std::string_view fingers; // string 6 first; empty for the hand's usual fingers
    Reach reach;
    // Whether LeadingGrip may choose a placement of this row.
    bool mayLead;
    int fromPosition = 1; // lowest fretted fret, for a movable shape
    // Inclusive upper bound on the lowest fretted fret; the Bb A-form rows split at 9 and 10, so
    // each position gets exactly one of the two fingerings.
    int toPosition = kHighestPosition;
};

// The book. Open chords come with the fingers that keep the usual changes easy (Dsus4 from D,
// Esus4 from E, Gmaj7 from G). Movable shapes are written at their lowest position. The
// A-form barre is held with four fingers low on the neck and, where the frets narrow above the
// tenth, with the ring finger laid across three strings.
constexpr TeachingShape kBook[] = {
    {Major, "C", "open", "x32010", "", Reach::Open, true},
    {Major, "A", "open", "x02220", "", Reach::Open, true},
    {Major, "G", "open", "320003", "", Reach::Open, true},
    {Major, "G", "open, B string on D", "320033", "", Reach::Open, false},
    {Major, "E", "open", "022100", "", Reach::Open, true},
    {Major, "D", "open", "xx0232", "", Reach::Open, true},
    {Major, "F", "small F", "xx3211", "", Reach::Open, false},
    {Major, "F", "E form", "133211", "134211", Reach::Movable, true},
    {Major, "Bb", "A form", "x13331", "x12341", Reach::Movable, true, 1, 9},
    {Major, "Bb", "A form, ring barre", "x13331", "x13331", Reach::Movable, true, 10},
    {Major, "Bb", "A form on four strings", "x1333x", "x1333x", Reach::Movable, false},
    {Major, "Bb", "A form on the top four strings", "xx3331", "", Reach::Movable, false},

    {Minor, "A", "open", "x02210", "", Reach::Open, true},
    {Minor, "E", "open", "022000", "", Reach::Open, true},
    {Minor, "D", "open", "xx0231", "", Reach::Open, true},
    {Minor, "F", "E form", "133111", "134111", Reach::Movable, true},
    {Minor, "Bb", "A form", "x13321", "x13421", Reach::Movable, true},
    {Minor, "Bb", "A form on four strings", "x1332x", "x1342x", Reach::Movable, false},
    {Minor, "B", "A form on the top four strings", "xx4432", "", Reach::Movable, false},
    {Minor, "Db", "C form", "x4212x", "", Reach::Movable, false},

    {Minor7, "A", "open", "x02010", "", Reach::Open, true},
    {Minor7, "A", "open, seventh on top", "x02213", "", Reach::Open, false},
    {Minor7, "E", "open", "020000", "", Reach::Open, true},
    {Minor7, "E", "open, seventh on B string", "022030", "", Reach::Open, false},
    {Minor7, "D", "open", "xx0211", "", Reach::Open, true},
    {Minor7, "B", "open", "x20202", "", Reach::Open, true},
    {Minor7, "F", "E form", "131111", "131111", Reach::Movable, true},
    {Minor7, "Bb", "A form", "x13121", "x13121", Reach::Movable, true},
    {Minor7, "F", "shell on string 6", "1x111x", "1x333x", Reach::Movable, false},
    {Minor7, "F", "E form on the top four strings", "xx1111", "", Reach::Movable, false},
    {Minor7, "Db", "C form", "x4242x", "", Reach::Movable, false},

    {Seventh, "A", "open", "x02020", "", Reach::Open, true},
    {Seventh, "A", "open, seventh on top", "x02223", "", Reach::Open, false},
    {Seventh, "B", "open", "x21202", "", Reach::Open, true},
    {Seventh, "C", "open", "x32310", "x32410", Reach::Open, true},
    {Seventh, "D", "open", "xx0212", "", Reach::Open, true},
    {Seventh, "E", "open", "020100", "", Reach::Open, true},
    {Seventh, "E", "open, full", "022130", "", Reach::Open, false},
    {Seventh, "E", "open, seventh on B string", "020130", "", Reach::Open, false},
    {Seventh, "G", "open", "320001", "", Reach::Open, true},
    {Seventh, "F", "E form", "131211", "131211", Reach::Movable, true},
    {Seventh, "Bb", "A form", "x13131", "x13141", Reach::Movable, true},
    {Seventh, "Db", "C form", "x4342x", "x3241x", Reach::Movable, false, 2},

    {Major7, "C", "open", "x32000", "", Reach::Open, true},
    {Major7, "A", "open", "x02120", "", Reach::Open, true},
    {Major7, "D", "open", "xx0222", "", Reach::Open, true},
    {Major7, "E", "open", "021100", "", Reach::Open, true},
    {Major7, "F", "open", "xx3210", "", Reach::Open, true},
    {Major7, "G", "open", "320002", "320001", Reach::Open, true},
    {Major7, "F", "E form", "132211", "142311", Reach::Movable, true},
    {Major7, "Bb", "A form", "x13231", "x13241", Reach::Movable, true},

    {Sus4, "A", "open", "x02230", "", Reach::Open, true},
    {Sus4, "D", "open", "xx0233", "xx0134", Reach::Open, true},
    {Sus4, "E", "open", "022200", "023400", Reach::Open, true},
    {Sus4, "C", "open", "x33011", "", Reach::Open, true},
    {Sus4, "G", "open", "330013", "", Reach::Open, true},
    {Sus4, "F", "E form", "133311", "123411", Reach::Movable, true},
    {Sus4, "Bb", "A form", "x13341", "x12341", Reach::Movable, true},
    {Sus4, "F", "E form on four strings", "xx3311", "xx3411", Reach::Movable, false},

    {Seventh4, "A", "open", "x02030", "x01030", Reach::Open, true},
    {Seventh4, "D", "open", "xx0213", "", Reach::Open, true},
    {Seventh4, "E", "open", "020200", "020300", Reach::Open, true},
    {Seventh4, "G", "open", "330011", "", Reach::Open, true},
    {Seventh4, "C", "open", "x33311", "", Reach::Open, true},
    {Seventh4, "F", "E form", "131311", "131411", Reach::Movable, true},
    {Seventh4, "Bb", "A form", "x13141", "x13141", Reach::Movable, true},
};

// Digits 1 to 4 become that finger, and anything else ('x', '0') becomes 0. The text must hold at
// least kColumns characters, since indexing is unchecked.
std::array<int, kColumns> FingersOfText(std::string_view text) {
    std::array<int, kColumns> fingers{};
    for (int column = 0; column < kColumns; ++column) {
        const char c = text[static_cast<std::size_t>(column)];
        fingers[column] = c >= '1' && c <= '4' ? c - '0' : 0;
    }
    return fingers;
}

// An open string (0) moves along with the fretted ones; only muted strings stay as they are.
Frets Moved(Frets frets, int semitones) {
    for (int& fret : frets) {
        fret += fret == kMuted ? 0 : semitones;
    }
    return frets;
}

// Where a shape lies for this chord: as written for an open one of its root, at each position
// in its range for a movable one.
std::vector<Frets> Placements(const ChordSpec& chord, const TeachingShape& shape) {
    // Every row's fret text is taken to parse; value() throws otherwise.
    const Frets written = ReadFrets(shape.frets).value();
    // Semitones from the written root up to the chord's root, less the capo because frets count
    // from the capo. For D with a capo on 2 and the open C, this is 2 - 2 - 0 = 0, so the C grip
    // is used as written. A root that cannot be read counts as pitch class 0.
    const int shift = WrapPitchClass(chord.rootPitchClass - chord.strings.capo -
                                     PitchClassOfNote(shape.root).value_or(0));
    // An open row fits only its own root, so no other shift places it.
    if (shape.reach == Reach::Open) {
        return shift == 0 ? std::vector<Frets>{written} : std::vector<Frets>{};
    }
    std::vector<Frets> placed;
    // The shift an octave down, as it is, and an octave up. For the F E form (lowest fret 1) with
    // shift 2, these give positions -9, 3 and 15. -9 fails the lower bound, 3 is kept, and 15 is
    // kept when the neck reaches its highest fret.
    for (int semitones : {shift - kPitchClasses, shift, shift + kPitchClasses}) {
        const int position = LowestFret(written) + semitones;
        const Frets frets = Moved(written, semitones);
        // The lower bound is at least 1, so a moved shape never puts its lowest fretted fret at 0
        // or below.
        if (position >= std::max(1, shape.fromPosition) && position <= shape.toPosition &&
            HighestFret(frets) <= HighestFretOnTheNeck(chord)) {
            placed.push_back(frets);
        }
    }
    return placed;
}

} // namespace

// The outer loop over Reach makes open placements come before movable ones, each in table order;
// LeadingGrip depends on that order.
std::vector<TaughtGrip> TaughtGrips(const ChordSpec& chord) {
    std::vector<TaughtGrip> grips;
    if (!chord.strings.tuning.isStandard() || chord.formula > kFormulaCount) {
        return grips;
    }
    for (Reach reach : {Reach::Open, Reach::Movable}) {
        for (const TeachingShape& shape : kBook) {
            if (shape.formula != chord.formula || shape.reach != reach) {
                continue;
            }
            for (const Frets& frets : Placements(chord, shape)) {
                // Left empty when the row writes no fingers, meaning the usual assignment applies.
                std::optional<std::array<int, kColumns>> fingers;
                if (!shape.fingers.empty()) {
                    fingers = FingersOfText(shape.fingers);
                }
                grips.push_back({frets, fingers, shape.mayLead});
            }
        }
    }
    return grips;
}

// The first grip that may lead and that IsOpenChord accepts wins at once. Otherwise the leading
// grip is the one that may lead with the lowest LowestFret.
std::optional<std::size_t> LeadingGrip(const std::vector<TaughtGrip>& grips) {
    std::optional<std::size_t> leading;
    for (std::size_t i = 0; i < grips.size(); ++i) {
        if (!grips[i].mayLead) {
            continue;
        }
        if (IsOpenChord(grips[i].frets)) {
            return i;
        }
        // The strict comparison keeps the earlier grip on a tie.
        if (!leading || LowestFret(grips[i].frets) < LowestFret(grips[*leading].frets)) {
            leading = i;
        }
    }
    return leading;
}

} // namespace fbs::fingerings
