#include "render/ChordBookDiagram.h"

#include "tests/support/RecordingSurface.h"
#include "tests/support/ShapeFixtures.h"

#include <QRect>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace fbs {
namespace {

using test::RecordingSurface;

// What a diagram drew, by kind: the finger dots (centre and the number in them), the bars of
// barres, the open-string rings and the muted-string crosses by their x, the nut, the texts.
struct Drawn {
    std::set<std::tuple<int, int, QString>> fingers; // x, y, number
    std::set<std::tuple<int, int>> dots;             // filled circles, a barre's ends included
    std::set<std::tuple<int, int, int, int>> bars;   // left, top, right, bottom
    std::set<int> open;
    std::set<int> muted;
    bool nut = false;
    std::set<std::tuple<int, int, QString>> texts; // in ink: name, base fret, strings
};

Drawn drawn(const ChordBookChord& chord, bool leftHanded) {
    RecordingSurface surface;
    DrawChordBookDiagram(surface, QPoint(0, 0), chord, leftHanded);
    Drawn result;
    for (const RecordingSurface::Call& call : surface.calls) {
        const bool ink = call.color == QColor(Qt::black);
        if (call.op == "Circle" && call.filled)
            result.dots.insert({call.x1, call.y1});
        else if (call.op == "Circle")
            result.open.insert(call.x1);
        else if (call.op == "Box" && call.y2 - call.y1 == 60)
            result.nut = true;
        else if (call.op == "Box")
            result.bars.insert({call.x1, call.y1, call.x2, call.y2});
        else if (call.op == "Line" && call.y1 < 600 && call.y2 > call.y1)
            result.muted.insert((call.x1 + call.x2) / 2);
        else if (call.op == "Print" && ink)
            result.texts.insert({call.x1, call.y1, call.text});
        else if (call.op == "Print")
            result.fingers.insert({call.x1 + 48, call.y1 + 80, call.text});
    }
    return result;
}

ChordBookChord chordOf(const QString& name, const std::string& shape,
                       const TuningAndCapo& strings = {}) {
    return {name, test::Typed(shape).diagram(), strings};
}

// The grid of a 2100-twip-wide diagram: strings at 450, 690, ..., 1650; the nut's bottom at
// 600, fret rows 300 high, so row r's dots are centred at 750 + 300r.
TEST(ChordBookDiagram, DotsMarksAndNutOfAnOpenChordMirrorLeftHanded) {
    const ChordBookChord c = chordOf("C", test::kOpenC);

    const Drawn right = drawn(c, false);
    EXPECT_TRUE(right.nut);
    EXPECT_EQ(right.fingers, (std::set<std::tuple<int, int, QString>>{
                                 {690, 1350, "3"}, {930, 1050, "2"}, {1410, 750, "1"}}));
    EXPECT_EQ(right.open, (std::set<int>{1170, 1650}));
    EXPECT_EQ(right.muted, (std::set<int>{450}));
    EXPECT_TRUE(right.bars.empty());
    EXPECT_EQ(right.texts, (std::set<std::tuple<int, int, QString>>{{1050 - 72, 0, "C"}}));

    const Drawn left = drawn(c, true);
    EXPECT_EQ(left.fingers, (std::set<std::tuple<int, int, QString>>{
                                {1410, 1350, "3"}, {1170, 1050, "2"}, {690, 750, "1"}}));
    EXPECT_EQ(left.open, (std::set<int>{450, 930}));
    EXPECT_EQ(left.muted, (std::set<int>{1650}));
}

// A barre is one bar across the strings it holds with its number once, and a chord up the
// neck has no nut but its base fret's number beside the first row, on the side away from the
// first string.
TEST(ChordBookDiagram, BarreIsOneBarAndTheBaseFretStandsBesideTheFirstRow) {
    struct Case {
        std::string shape;
        bool leftHanded;
        bool nut;
        std::set<std::tuple<int, int, QString>> texts;
        std::set<std::tuple<int, int, QString>> fingers;
    };
    const Case cases[] = {
        {test::kBarreF,
         false,
         true,
         {{978, 0, "F"}},
         {{450, 750, "1"}, {1170, 1050, "2"}, {690, 1350, "3"}, {930, 1350, "4"}}},
        // 450 - dot radius 105 - gap 135 - one character 144 = 66.
        {test::kBarreAt5,
         false,
         false,
         {{978, 0, "F"}, {66, 630, "5"}},
         {{450, 750, "1"}, {1170, 1050, "2"}, {690, 1350, "3"}, {930, 1350, "4"}}},
        {test::kBarreAt5,
         true,
         false,
         {{978, 0, "F"}, {1650 + 105 + 135, 630, "5"}},
         {{450, 750, "1"}, {930, 1050, "2"}, {1410, 1350, "3"}, {1170, 1350, "4"}}},
    };
    for (const Case& c : cases) {
        const Drawn d = drawn(chordOf("F", c.shape), c.leftHanded);
        EXPECT_EQ(d.nut, c.nut) << c.shape;
        EXPECT_EQ(d.texts, c.texts) << c.shape << c.leftHanded;
        EXPECT_EQ(d.fingers, c.fingers) << c.shape << c.leftHanded;
        EXPECT_EQ(d.bars, (std::set<std::tuple<int, int, int, int>>{{450, 645, 1650, 855}}));
        EXPECT_TRUE(d.dots.contains({450, 750}) && d.dots.contains({1650, 750})) << c.shape;
        EXPECT_FALSE(d.dots.contains({930, 750})) << "strings inside the barre have no dot";
    }
}

// Other strings are named under the grid on one line, their notes run together when the
// tuning's name leaves no room for the capo, and the diagram grows to hold it.
TEST(ChordBookDiagram, TuningAndCapoStandUnderTheGrid) {
    struct Case {
        const char* tuning;
        int capo;
        QString line;
    };
    const Case cases[] = {
        {"standard", 0, ""},
        {"standard", 3, "Capo 3"},
        {"dadgad", 0, "DADGAD"},
        {"drop-d", 2, "Drop D, capo 2"},
        {"whole-step-down", 3, "DGCFAD capo 3"},
    };
    for (const Case& c : cases) {
        const ChordBookChord chord = chordOf("C", test::kOpenC, {*ReadTuning(c.tuning), c.capo});
        // A character's room on either side of the line, and no narrower than the grid's box.
        const int lineWidth = 144 * static_cast<int>(c.line.size());
        const int width = std::max(2100, lineWidth + 144);
        const int height = c.line.isEmpty() ? 2190 : 2190 + 60 + 240;
        EXPECT_EQ(ChordBookDiagramSize(chord), QSize(width, height)) << c.tuning << c.capo;
        std::set<std::tuple<int, int, QString>> texts{{width / 2 - 72, 0, "C"}};
        if (!c.line.isEmpty())
            texts.insert({width / 2 - lineWidth / 2, 2160, c.line});
        EXPECT_EQ(drawn(chord, false).texts, texts) << c.tuning << c.capo;
    }
}

} // namespace
} // namespace fbs
