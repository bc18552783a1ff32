/*
 * Checks stored ChordShape texts against the library's rules and gathers a sentence for each
 * breach instead of stopping at the first. ShapeRuleBreaks parses one shape and runs four checks
 * in turn: each string's mark, finger and interval code against the note it sounds; that every
 * required chord tone sounds; the fretting hand's span, crossings and barres; and the base fret.
 * ChordRuleBreaks runs this on every alternative of one chord and adds the count, repeat and
 * neck-order rules.
 */
#include "core/fingering/LibraryRules.h"

#include "core/fingering/ChordState.h"
#include "core/fingering/Fingering.h"
#include "core/fingering/ShapeText.h"

#include <algorithm>

namespace fbs::fingerings {

namespace {

constexpr int kWidestSpan = 4; // frets, from the lowest fretted to the highest
constexpr int kIndexFinger = 1;

std::string OfString(int string) {
    return " of string " + std::to_string(string);
}

// Where one finger lies on the grid: its row and the columns it covers, which show a barre.
struct FingerPlace {
    int row = 0; // 0 while the finger is not used
    int firstColumn = kColumns;
    int lastColumn = -1;
    bool onTwoRows = false;
};

using Hand = std::array<FingerPlace, 5>; // [finger], 1-4

// Rows here count from 1, so that 0 can stand for an unused finger.
Hand ReadHand(const Fingering& shape) {
    // Index 0 stays unused, so fingers 1-4 index the array directly.
    Hand hand{};
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int finger = shape.fingerAt(row - 1, column);
            if (finger == kNoFinger) {
                continue;
            }
            FingerPlace& place = hand[finger];
            // Rows are scanned from the nut down, so row keeps the finger's nearest-the-nut row,
            // and any later different row marks it as pressing two frets.
            place.onTwoRows = place.onTwoRows || (place.row != 0 && place.row != row);
            place.row = place.row == 0 ? row : place.row;
            place.firstColumn = std::min(place.firstColumn, column);
            place.lastColumn = std::max(place.lastColumn, column);
        }
    }
    return hand;
}

// Grid row 0-4 of the highest finger on a string, or nothing.
std::optional<int> HighestFingerRow(const Fingering& shape, int column) {
    // Scans from the row farthest from the nut, because of several fingers on one string the
    // highest fret is the one that sounds.
    for (int row = kGridRows - 1; row >= 0; --row) {
        if (shape.fingerAt(row, column) != kNoFinger) {
            return row;
        }
    }
    return std::nullopt;
}

bool MutedOrOpen(StringMark mark) {
    return mark == StringMark::Muted || mark == StringMark::Open;
}

void CheckStrings(const Fingering& shape, const ChordSpec& chord,
                  std::vector<std::string>& breaks) {
    const Fingering::Notes notes = shape.soundingNotes(chord.strings);
    for (int column = 0; column < kColumns; ++column) {
        const int string = StringOfColumn(column);
        const StringMark mark = shape.mark(column);
        const std::optional<int> row = HighestFingerRow(shape, column);
        // The three mark checks exclude one another. A muted or open string must carry no finger,
        // and a fretted one must name the finger on its sounding row.
        if (mark == StringMark::Nothing) {
            breaks.push_back("the mark" + OfString(string) + " shows no finger");
        } else if (MutedOrOpen(mark) && row) {
            breaks.push_back("a finger presses the muted or open string " + std::to_string(string));
        } else if (!MutedOrOpen(mark) &&
                   (!row || shape.fingerAt(*row, column) != static_cast<int>(mark))) {
            breaks.push_back("the mark" + OfString(string) + " is not the finger that sounds it");
        }
        // Muted strings sound nothing to check. The notes come from the chord's own tuning and
        // capo.
        if (notes[column] == 0) {
            continue;
        }
        const std::optional<int> code = CodeOfNote(chord, notes[column]);
        if (!code) {
            breaks.push_back("string " + std::to_string(string) + " sounds no chord tone");
        } else if (*code != shape.intervalCode(column)) {
            breaks.push_back("the interval code" + OfString(string) +
                             " is not the degree it sounds");
        }
    }
}

// A tone counts as sounding when any string that is not muted carries its interval code;
// CheckStrings has already tied those codes to the notes.
void CheckTones(const Fingering& shape, const ChordSpec& chord, std::vector<std::string>& breaks) {
    for (const ChordTone& tone : chord.tones) {
        bool sounds = false;
        for (int column = 0; column < kColumns; ++column) {
            sounds = sounds || (shape.mark(column) != StringMark::Muted &&
                                shape.intervalCode(column) == tone.code);
        }
        if (!sounds && !MayLeaveOut(chord, tone.code)) {
            breaks.push_back("the degree \"" + std::string(DegreeLabel(tone.code)) +
                             "\" does not sound");
        }
    }
}

void CheckHand(const Fingering& shape, std::vector<std::string>& breaks) {
    const Hand hand = ReadHand(shape);
    // Starting beyond both ends means a shape with no fingers gets a negative span and passes.
    int lowestRow = kGridRows + 1;
    int highestRow = 0;
    for (int finger = 1; finger <= 4; ++finger) {
        if (hand[finger].row != 0) {
            lowestRow = std::min(lowestRow, hand[finger].row);
            highestRow = std::max(highestRow, hand[finger].row);
        }
    }
    // Fingers on rows 1 and 4 give a span of 4 and pass; rows 1 and 5 give 5 and break the rule.
    if (highestRow - lowestRow + 1 > kWidestSpan) {
        breaks.push_back("the fretted span is wider than four frets");
    }
    for (int finger = 1; finger <= 4; ++finger) {
        const FingerPlace& place = hand[finger];
        if (place.onTwoRows) {
            breaks.push_back("finger " + std::to_string(finger) + " presses two frets");
        }
        for (int higher = finger + 1; higher <= 4; ++higher) {
            // A higher-numbered finger on a row nearer the nut than a lower-numbered finger means
            // the two cross.
            if (place.row != 0 && hand[higher].row != 0 && hand[higher].row < place.row) {
                breaks.push_back("fingers " + std::to_string(finger) + " and " +
                                 std::to_string(higher) + " cross");
            }
        }
        // Only a finger covering two or more columns is a barre. An unused finger has firstColumn
        // kColumns and lastColumn -1, so it skips as well.
        if (place.lastColumn <= place.firstColumn) {
            continue;
        }
        // The index finger bars the lowest fret; another finger may lie across strings above
        // it (the ring finger of the A form x1333x).
        if (finger == kIndexFinger && place.row != lowestRow) {
            breaks.push_back("the barre of the index finger is not on the lowest fret");
        }
        // Every string under the barre must be fretted, not muted or open.
        for (int column = place.firstColumn; column <= place.lastColumn; ++column) {
            if (MutedOrOpen(shape.mark(column))) {
                breaks.push_back("the barre lies across the muted or open string " +
                                 std::to_string(StringOfColumn(column)));
            }
        }
    }
}

void CheckBaseFret(const Fingering& shape, std::vector<std::string>& breaks) {
    const Frets frets = FretsOfShape(shape);
    // The stored base fret must equal what BaseFretOf derives from the frets, so a shape that fits
    // the grid from the nut stays at 1.
    const int expected = BaseFretOf(frets);
    if (shape.baseFret() != expected) {
        breaks.push_back("the base fret is " + std::to_string(shape.baseFret()) + ", not " +
                         std::to_string(expected));
    }
}

} // namespace

std::vector<std::string> ShapeRuleBreaks(std::string_view text, int root, int formula,
                                         const TuningAndCapo& strings) {
    std::string problem;
    const std::optional<Fingering> shape = Fingering::parse(text, &problem);
    if (!shape) {
        // A text that does not parse yields only the parse problem, since none of the four checks
        // can run on it.
        return {problem};
    }
    const ChordSpec chord = ChordSpecFor(root, formula, strings);
    std::vector<std::string> breaks;
    CheckStrings(*shape, chord, breaks);
    CheckTones(*shape, chord, breaks);
    CheckHand(*shape, breaks);
    CheckBaseFret(*shape, breaks);
    return breaks;
}

std::vector<std::string> ChordRuleBreaks(const std::vector<std::string>& shapes, int root,
                                         int formula, const TuningAndCapo& strings) {
    std::vector<std::string> breaks;
    const int count = static_cast<int>(shapes.size());
    // Zero shapes or too many is reported, but each shape present is still checked.
    if (count == 0 || count > kMaxAlternatives) {
        breaks.push_back("has " + std::to_string(count) + " fingerings, not 1 to " +
                         std::to_string(kMaxAlternatives));
    }
    std::vector<Frets> frets;
    for (int i = 0; i < count; ++i) {
        const std::string alternative = "alternative " + std::to_string(i + 1);
        for (const std::string& rule : ShapeRuleBreaks(shapes[i], root, formula, strings)) {
            breaks.push_back(alternative + ": " + rule);
        }
        // A text that is no fingering has said so above and has no frets to compare.
        const std::optional<Fingering> shape = Fingering::parse(shapes[i]);
        if (!shape) {
            continue;
        }
        frets.push_back(FretsOfShape(*shape));
        // Compares the newest frets with all earlier ones, leaving out itself at the back.
        if (std::find(frets.begin(), frets.end() - 1, frets.back()) != frets.end() - 1) {
            breaks.push_back(alternative + " repeats an earlier one");
        }
        // The first is the chord's main grip; the rest run up the neck.
        if (frets.size() > 2 && ComesBefore(frets.back(), frets[frets.size() - 2])) {
            breaks.push_back(alternative + " lies nearer the nut than the one before it");
        }
    }
    return breaks;
}

} // namespace fbs::fingerings
