/*
 * Turns a chord diagram into the column-ordered layout that the viewer and the printed pages draw.
 * For each column it records the string index shown there, that string's mark text and its finger
 * in each fret row, with the columns mirrored for left-handed play.
 */
#include "render/DiagramLayout.h"

#include "core/music/MusicTables.h"

#include <string_view>

namespace fbs {

namespace {

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int stringInColumn(int column, bool leftHanded) {
    // Left-handed, column 0 shows string index 5 and column 5 shows string index 0.
    return leftHanded ? kStringCount - 1 - column : column;
}

DiagramLayout layOutDiagram(const ChordDiagram& diagram, bool leftHanded) {
    DiagramLayout layout;
    layout.numeral = latin1(PositionNumerals(diagram.baseFret));
    for (int column = 0; column < kStringCount; ++column) {
        const int string = stringInColumn(column, leftHanded);
        const auto at = static_cast<std::size_t>(column);
        layout.strings[at] = string;
        layout.marks[at] = latin1(StringMarks(static_cast<int>(diagram.mark(string))));
        for (int row = 0; row < kGridRows; ++row)
            layout.fingers[static_cast<std::size_t>(row)][at] = diagram.fingerAt(row, string);
    }
    return layout;
}

} // namespace fbs
