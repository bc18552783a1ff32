#include "render/ChordBookDiagram.h"

#include "render/DiagramLayout.h"
#include "render/Twips.h"

#include <algorithm>

namespace fbs {

namespace {

const QColor Ink = Qt::black;
const QColor Paper = Qt::white;

// The grid: strings 240 twips apart (as on the viewer's board), frets a little taller.
constexpr int StringGap = 240;
constexpr int FretGap = 300;
constexpr int GridWidth = StringGap * (kStringCount - 1);
constexpr int GridHeight = FretGap * kGridRows;
// Beside the grid on each side: room for a two-digit base fret clear of the dots.
constexpr int SideRoom = 450;
constexpr int GridBoxWidth = GridWidth + 2 * SideRoom;
// The strings named under the grid take at most the grid's room where they can.
constexpr std::size_t StringsCharacters = GridBoxWidth / CharWidth + 1;

// From the top of the diagram: the name's line, the marks centred under it, the nut, the grid.
constexpr int MarksY = 420;
constexpr int MarkRadius = 75;
constexpr int NutHeight = 60;
constexpr int GridTop = 600;
constexpr int GridBottom = GridTop + GridHeight;
constexpr int StringsLineTop = GridBottom + 60;
constexpr int BottomRoom = 90; // below the last dot, and below the last line of text
constexpr int DotRadius = 105;
constexpr int NumberGap = 135; // between the base fret's number and the outer dots

// Finger numbers are set smaller than the rest, to sit inside their dots: 8 points.
constexpr int FingerTextHeight = 160;
constexpr int FingerCharWidth = CharWidth * FingerTextHeight / TextLine;

int textWidth(const QString& text) {
    return CharWidth * static_cast<int>(text.size());
}

// A text centred on x, its top at y.
void printCentred(Surface& surface, int x, int y, const QString& text, const QColor& color) {
    surface.drawText(x - textWidth(text) / 2, y, text, color);
}

// A finger number in the middle of its dot.
void printInDot(Surface& surface, int x, int y, int finger) {
    surface.setFontSize(FingerTextHeight);
    surface.drawText(x - FingerCharWidth / 2, y - FingerTextHeight / 2, QString::number(finger),
                     Paper);
    surface.setFontSize(0);
}

QString stringsLine(const TuningAndCapo& strings) {
    return StringsUnderDiagram(strings, StringsCharacters);
}

struct Grid {
    int left;
    int top;

    int stringX(int column) const { return left + StringGap * column; }
    int rowCentre(int row) const { return top + FretGap * row + FretGap / 2; }
};

void drawGrid(Surface& surface, const Grid& grid) {
    for (int fret = 0; fret <= kGridRows; ++fret) {
        const int y = grid.top + FretGap * fret;
        surface.drawLine(grid.left, y, grid.left + GridWidth, y, Ink);
    }
    for (int column = 0; column < kStringCount; ++column) {
        const int x = grid.stringX(column);
        surface.drawLine(x, grid.top, x, grid.top + GridHeight, Ink);
    }
}

// The nut for a chord at the nut, else the base fret's number beside the first row: left of
// the grid, or right of it when the diagram is mirrored.
void drawPosition(Surface& surface, const Grid& grid, int baseFret, bool leftHanded) {
    if (baseFret <= 1) {
        surface.drawBox(grid.left, grid.top - NutHeight, grid.left + GridWidth, grid.top, Ink,
                        true);
        return;
    }
    const QString number = QString::number(baseFret);
    const int y = grid.rowCentre(0) - TextLine / 2;
    const int x = leftHanded ? grid.left + GridWidth + DotRadius + NumberGap
                             : grid.left - DotRadius - NumberGap - textWidth(number);
    surface.drawText(x, y, number, Ink);
}

void drawMark(Surface& surface, int x, int y, StringMark mark) {
    if (mark == StringMark::Open) {
        surface.drawCircle(x, y, MarkRadius, Ink, false);
    } else if (mark == StringMark::Muted) {
        surface.drawLine(x - MarkRadius, y - MarkRadius, x + MarkRadius, y + MarkRadius, Ink);
        surface.drawLine(x - MarkRadius, y + MarkRadius, x + MarkRadius, y - MarkRadius, Ink);
    }
}

// One fret row: a finger on two strings or more is a barre, drawn as one bar from the first
// to the last of them with rounded ends and its number at the first; every other finger is a
// dot on its string.
void drawRow(Surface& surface, const Grid& grid, const DiagramLayout& layout, int row) {
    const auto& fingers = layout.fingers[static_cast<std::size_t>(row)];
    const int y = grid.rowCentre(row);
    for (int finger = 1; IsFingerDigit(finger); ++finger) {
        const auto first = std::find(fingers.begin(), fingers.end(), finger);
        if (first == fingers.end())
            continue;
        const auto last = std::find(fingers.rbegin(), fingers.rend(), finger);
        const int from = grid.stringX(static_cast<int>(first - fingers.begin()));
        const int to = grid.stringX(static_cast<int>(fingers.rend() - last) - 1);
        if (from != to)
            surface.drawBox(from, y - DotRadius, to, y + DotRadius, Ink, true);
        surface.drawCircle(from, y, DotRadius, Ink, true);
        if (from != to)
            surface.drawCircle(to, y, DotRadius, Ink, true);
        printInDot(surface, from, y, finger);
    }
}

} // namespace

QString StringsUnderDiagram(const TuningAndCapo& strings, std::size_t characters) {
    std::string label = StringsLabel(strings);
    if (label.size() > characters) {
        label.clear();
        for (const std::string& note : strings.tuning.noteNames())
            label += note;
        if (strings.capo > 0)
            label += " capo " + std::to_string(strings.capo);
    }
    return QString::fromStdString(label);
}

QSize ChordBookDiagramSize(const ChordBookChord& chord) {
    const QString strings = stringsLine(chord.strings);
    const int width =
        std::max({GridBoxWidth, textWidth(chord.name) + CharWidth, textWidth(strings) + CharWidth});
    const int height =
        strings.isEmpty() ? GridBottom + BottomRoom : StringsLineTop + TextLine + BottomRoom;
    return {width, height};
}

void DrawChordBookDiagram(Surface& surface, QPoint topLeft, const ChordBookChord& chord,
                          bool leftHanded) {
    const int centre = topLeft.x() + ChordBookDiagramSize(chord).width() / 2;
    const Grid grid{centre - GridWidth / 2, topLeft.y() + GridTop};
    const DiagramLayout layout = layOutDiagram(chord.diagram, leftHanded);

    printCentred(surface, centre, topLeft.y(), chord.name, Ink);
    for (int column = 0; column < kStringCount; ++column) {
        drawMark(surface, grid.stringX(column), topLeft.y() + MarksY,
                 chord.diagram.mark(layout.strings[static_cast<std::size_t>(column)]));
    }
    drawGrid(surface, grid);
    drawPosition(surface, grid, chord.diagram.baseFret, leftHanded);
    for (int row = 0; row < kGridRows; ++row)
        drawRow(surface, grid, layout, row);
    const QString strings = stringsLine(chord.strings);
    if (!strings.isEmpty())
        printCentred(surface, centre, topLeft.y() + StringsLineTop, strings, Ink);
}

} // namespace fbs
