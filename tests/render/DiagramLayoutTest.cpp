/*
 * Checks that layOutDiagram turns a typed shape into one mark per string, one digit row per fret
 * row, a string order and a base-fret numeral, and that the left-handed layout reverses the
 * columns while leaving row order and the numeral alone. marksOf and fingerRow flatten the layout
 * into strings, so each case can be written as the text a reader would see.
 */
#include "render/DiagramLayout.h"

#include "tests/support/ShapeFixtures.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

// Concatenates the marks in column order, so a six-string layout yields a six-character string
// such as "x32o1o".
QString marksOf(const DiagramLayout& layout) {
    QString marks;
    for (const QString& mark : layout.marks)
        marks += mark;
    return marks;
}

// Writes one character per column, with '.' for kNoFinger and the finger number as a digit
// otherwise; row 0 is the first fret row.
QString fingerRow(const DiagramLayout& layout, std::size_t row) {
    QString digits;
    for (const int finger : layout.fingers[row])
        digits += finger == kNoFinger ? QLatin1Char('.') : QLatin1Char(char('0' + finger));
    return digits;
}

// The viewer and the printed pages both draw from this layout, so a mirrored diagram must
// mirror the marks, the fingers and the strings together, and nothing else.
TEST(DiagramLayout, LeftHandedMirrorsColumnsButNotRowsOrPosition) {
    struct Case {
        std::string shape;
        bool leftHanded;
        const char* marks;
        const char* row1;
        const char* row3;
        int firstString;
        const char* numeral;
    };
    // Mirroring open C reverses "x32o1o" into "o1o23x", and moves row 1's finger from the fifth
    // column to the second. strings[0] goes from 0 to 5, so the first column draws the last
    // string. The barre keeps "111111" because it covers every column, and both hands print the
    // same right-aligned numeral "   V".
    const Case cases[] = {
        {test::kOpenC, false, "x32o1o", "....1.", ".3....", 0, "    "},
        {test::kOpenC, true, "o1o23x", ".1....", "....3.", 5, "    "},
        {test::kBarreAt5, false, "134211", "111111", ".34...", 0, "   V"},
        {test::kBarreAt5, true, "112431", "111111", "...43.", 5, "   V"},
    };
    for (const Case& c : cases) {
        const DiagramLayout layout = layOutDiagram(test::Typed(c.shape).diagram(), c.leftHanded);
        EXPECT_EQ(marksOf(layout), QLatin1String(c.marks)) << c.shape << c.leftHanded;
        EXPECT_EQ(fingerRow(layout, 0), QLatin1String(c.row1)) << c.shape << c.leftHanded;
        EXPECT_EQ(fingerRow(layout, 2), QLatin1String(c.row3)) << c.shape << c.leftHanded;
        EXPECT_EQ(layout.strings[0], c.firstString);
        EXPECT_EQ(layout.numeral, QLatin1String(c.numeral)) << c.shape;
    }
}

} // namespace
} // namespace fbs
