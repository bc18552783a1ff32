/*
 * Writes a voicing as a ChordShape text: one hex digit for the base fret, a mark per string, the
 * finger grid row by row, then each string's interval code. FretsOfShape reads frets back from a
 * parsed shape through the notes it sounds.
 */
#include "core/fingering/ShapeText.h"

#include "core/fingering/HexDigits.h"

namespace fbs::fingerings {

namespace {

constexpr int kHighestBaseFret = 15;
constexpr char kEmptyCell = '0' + kEmptyGridCell;

char Digit(int value) {
    return static_cast<char>('0' + value);
}

int MarkOf(const Voicing& voicing, int column) {
    switch (voicing.frets[column]) {
    case kMuted:
        return static_cast<int>(StringMark::Muted);
    case kOpen:
        return static_cast<int>(StringMark::Open);
    default:
        return voicing.fingering.fingers[column];
    }
}

std::string GridOf(const Voicing& voicing, int baseFret) {
    std::string grid(kGridRows * kColumns, kEmptyCell);
    auto cell = [&](int fret, int column) -> char& {
        // The grid is row-major: with base fret 5, fret 7 on column 2 is row 2, which is cell 2 *
        // 6 + 2 = 14.
        return grid[(fret - baseFret) * kColumns + column];
    };
    if (const auto& barre = voicing.fingering.barre) {
        for (int column = barre->firstColumn; column <= barre->lastColumn; ++column) {
            // The barre is drawn first so that the fingers written below overwrite the cells they
            // press.
            cell(barre->fret, column) = Digit(kBarreFinger);
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        if (voicing.frets[column] > 0) {
            cell(voicing.frets[column], column) = Digit(voicing.fingering.fingers[column]);
        }
    }
    return grid;
}

} // namespace

std::string ToChordShape(const Voicing& voicing) {
    const int baseFret = BaseFretOf(voicing.frets);
    // The base fret must fit in one hex digit and every fret must land on a grid row; otherwise
    // the empty text means no shape.
    if (baseFret > kHighestBaseFret || HighestFret(voicing.frets) >= baseFret + kGridRows) {
        return {};
    }
    std::string shape(1, HexDigit(baseFret));
    for (int column = 0; column < kColumns; ++column) {
        shape += Digit(MarkOf(voicing, column));
    }
    shape += GridOf(voicing, baseFret);
    for (int column = 0; column < kColumns; ++column) {
        // Written with std::to_string, so a muted string's code 10 takes two characters.
        shape += std::to_string(voicing.codes[column]);
    }
    return shape;
}

Frets FretsOfShape(const Fingering& shape) {
    const Fingering::Notes notes = shape.soundingNotes();
    Frets frets{};
    for (int column = 0; column < kColumns; ++column) {
        frets[column] =
            notes[column] == 0 ? kMuted : notes[column] - OpenStringNote(StringOfColumn(column));
    }
    return frets;
}

} // namespace fbs::fingerings
