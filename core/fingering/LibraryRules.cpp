#include "core/fingering/LibraryRules.h"

#include "core/fingering/ChordShape.h"
#include "core/fingering/ChordState.h"
#include "core/fingering/ShapeText.h"

#include <algorithm>

namespace fbs::fingerings {

namespace {

constexpr int kWidestSpan = 4; // frets, from the lowest fretted to the highest

std::string OfString(int string) {
    return " of string " + std::to_string(string);
}

struct FingerPlace {
    int row = 0; // 0 while the finger is not used
    int firstColumn = kColumns;
    int lastColumn = -1;
    bool onTwoRows = false;
};

using Hand = std::array<FingerPlace, 5>; // [finger], 1-4

Hand ReadHand(std::string_view shape) {
    Hand hand{};
    for (int row = 1; row <= kGridRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int finger = ShapeFinger(shape, row, StringOfColumn(column));
            if (finger == 0) {
                continue;
            }
            FingerPlace& place = hand[finger];
            place.onTwoRows = place.onTwoRows || (place.row != 0 && place.row != row);
            place.row = place.row == 0 ? row : place.row;
            place.firstColumn = std::min(place.firstColumn, column);
            place.lastColumn = std::max(place.lastColumn, column);
        }
    }
    return hand;
}

int HighestFingerRow(std::string_view shape, int string) {
    for (int row = kGridRows; row >= 1; --row) {
        if (ShapeFinger(shape, row, string) != 0) {
            return row;
        }
    }
    return 0;
}

void CheckStrings(std::string_view shape, const ChordSpec& chord,
                  std::vector<std::string>& breaks) {
    const std::array<int, kStringCount> notes = SoundingNotes(shape);
    for (int column = 0; column < kColumns; ++column) {
        const int string = StringOfColumn(column);
        const int mark = ShapeStringMark(shape, string);
        const int row = HighestFingerRow(shape, string);
        if (mark == kMarkNothing) {
            breaks.push_back("the mark" + OfString(string) + " shows no finger");
        } else if ((mark == kMarkMuted || mark == kMarkOpen) && row != 0) {
            breaks.push_back("a finger presses the muted or open string " + std::to_string(string));
        } else if (mark < kMarkNothing && ShapeFinger(shape, row, string) != mark) {
            breaks.push_back("the mark" + OfString(string) + " is not the finger that sounds it");
        }
        if (notes[column] == 0) {
            continue;
        }
        const std::optional<int> code = CodeOfNote(chord, notes[column]);
        if (!code) {
            breaks.push_back("string " + std::to_string(string) + " sounds no chord tone");
        } else if (*code != ShapeIntervalCode(shape, string)) {
            breaks.push_back("the interval code" + OfString(string) +
                             " is not the degree it sounds");
        }
    }
}

void CheckTones(std::string_view shape, const ChordSpec& chord, std::vector<std::string>& breaks) {
    for (const ChordTone& tone : chord.tones) {
        bool sounds = false;
        for (int string = 1; string <= kStringCount; ++string) {
            sounds = sounds || (ShapeStringMark(shape, string) != kMarkMuted &&
                                ShapeIntervalCode(shape, string) == tone.code);
        }
        if (!sounds && tone.code != chord.optionalCode) {
            breaks.push_back("the degree \"" + std::string(DegreeLabel(tone.code)) +
                             "\" does not sound");
        }
    }
}

void CheckHand(std::string_view shape, std::vector<std::string>& breaks) {
    const Hand hand = ReadHand(shape);
    int lowestRow = kGridRows + 1;
    int highestRow = 0;
    for (int finger = 1; finger <= 4; ++finger) {
        if (hand[finger].row != 0) {
            lowestRow = std::min(lowestRow, hand[finger].row);
            highestRow = std::max(highestRow, hand[finger].row);
        }
    }
    if (highestRow - lowestRow + 1 > kWidestSpan) {
        breaks.push_back("the fretted span is wider than four frets");
    }
    for (int finger = 1; finger <= 4; ++finger) {
        const FingerPlace& place = hand[finger];
        if (place.onTwoRows) {
            breaks.push_back("finger " + std::to_string(finger) + " presses two frets");
        }
        for (int higher = finger + 1; higher <= 4; ++higher) {
            if (place.row != 0 && hand[higher].row != 0 && hand[higher].row < place.row) {
                breaks.push_back("fingers " + std::to_string(finger) + " and " +
                                 std::to_string(higher) + " cross");
            }
        }
        if (place.lastColumn <= place.firstColumn) {
            continue;
        }
        if (place.row != lowestRow) {
            breaks.push_back("the barre of finger " + std::to_string(finger) +
                             " is not on the lowest fret");
        }
        for (int column = place.firstColumn; column <= place.lastColumn; ++column) {
            const int mark = ShapeStringMark(shape, StringOfColumn(column));
            if (mark == kMarkMuted || mark == kMarkOpen) {
                breaks.push_back("the barre lies across the muted or open string " +
                                 std::to_string(StringOfColumn(column)));
            }
        }
    }
}

void CheckBaseFret(std::string_view shape, std::vector<std::string>& breaks) {
    const Frets frets = FretsOfShape(shape);
    const int expected = BaseFretOf(frets);
    if (ShapeBaseFret(shape) != expected) {
        breaks.push_back("the base fret is " + std::to_string(ShapeBaseFret(shape)) + ", not " +
                         std::to_string(expected));
    }
}

} // namespace

std::vector<std::string> ShapeRuleBreaks(std::string_view shape, int root, int formula) {
    if (std::string problem = ShapeProblem(shape); !problem.empty()) {
        return {problem};
    }
    const ChordSpec chord = ChordSpecFor(root, formula);
    std::vector<std::string> breaks;
    CheckStrings(shape, chord, breaks);
    CheckTones(shape, chord, breaks);
    CheckHand(shape, breaks);
    CheckBaseFret(shape, breaks);
    return breaks;
}

std::vector<std::string> ChordRuleBreaks(const std::vector<std::string>& shapes, int root,
                                         int formula) {
    std::vector<std::string> breaks;
    const int count = static_cast<int>(shapes.size());
    if (count == 0 || count > kMaxAlternatives) {
        breaks.push_back("has " + std::to_string(count) + " fingerings, not 1 to " +
                         std::to_string(kMaxAlternatives));
    }
    std::vector<Frets> frets;
    for (int i = 0; i < count; ++i) {
        const std::string alternative = "alternative " + std::to_string(i + 1);
        for (const std::string& rule : ShapeRuleBreaks(shapes[i], root, formula)) {
            breaks.push_back(alternative + ": " + rule);
        }
        frets.push_back(FretsOfShape(shapes[i]));
        if (std::find(frets.begin(), frets.end() - 1, frets.back()) != frets.end() - 1) {
            breaks.push_back(alternative + " repeats an earlier one");
        }
        if (i > 0 && ComesBefore(frets[i], frets[i - 1])) {
            breaks.push_back(alternative + " lies nearer the nut than the one before it");
        }
    }
    return breaks;
}

} // namespace fbs::fingerings
