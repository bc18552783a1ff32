#include "core/music/MusicTables.h"
#include "ui/windows/MajorScalesWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace fbs {
namespace {

// Column k of the chart, read from degree 1 up to 7, in the table's three-character fields.
std::string column(const MajorScalesWindow& chart, int k) {
    std::string notes;
    for (std::size_t degree = 1; degree <= 7; ++degree) {
        const std::string line = chart.ScaleLine[degree]->text().toStdString() + "     ";
        std::string note = line.substr(2 + 5 * static_cast<std::size_t>(k), 3);
        notes += note;
    }
    return notes;
}

TEST(MajorScales, EveryColumnIsTheFlatNamedScaleOfItsKey) {
    MajorScalesWindow chart;
    EXPECT_EQ(chart.windowTitle(), QStringLiteral("Major Scales"));
    // Keys A, Bb, B, ... Ab are roots 1-12.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(column(chart, k), MajorScaleTable(0, k + 1)) << k;
}

TEST(MajorScales, HalfStepsStandHalfAsFarApartAsWholeSteps) {
    MajorScalesWindow chart;
    const auto top = [&](std::size_t degree) { return chart.ScaleLine[degree]->y() * 15; };
    EXPECT_EQ(top(1) - top(2), 450);
    EXPECT_EQ(top(3) - top(4), 225);
    EXPECT_EQ(top(7) - top(8), 225);
    EXPECT_EQ(chart.ScaleNoteLabel[0]->y(), chart.ScaleLine[1]->y());
    EXPECT_EQ(chart.ScaleNoteLabel[15]->text(), QStringLiteral("8"));
}

TEST(MajorScales, CloseWithTheAccessLetter) {
    MajorScalesWindow chart;
    chart.show();
    QTest::keyClick(chart.cmd, Qt::Key_C);
    EXPECT_FALSE(chart.isVisible());
    EXPECT_EQ(chart.result(), QDialog::Accepted);
}

} // namespace
} // namespace fbs
