#include "core/music/MusicTables.h"
#include "ui/windows/MajorScalesWindow.h"

#include <QFontDatabase>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace fbs {
namespace {

// Column k of the chart, read from degree 1 up to 7, in the table's three-character fields.
std::string column(const MajorScalesWindow& chart, int k) {
    std::string notes;
    for (std::size_t degree = 1; degree <= 7; ++degree) {
        const std::string line = chart.scaleLines[degree - 1]->text().toStdString() + "     ";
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

// The columns where a scale line's text is inked, in the chart's own (logical) pixels: a pixel
// of a rendering at device pixel ratio 2 is half a column. The line is rendered on its own, so
// the frames of the boxes leave no ink.
std::vector<double> inkedColumns(QLabel& line, qreal ratio) {
    QImage image((QSizeF(line.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    line.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    std::vector<double> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 96) {
                columns.push_back(line.x() + (x + 0.5) / ratio);
                break;
            }
        }
    }
    return columns;
}

// The desktop's fixed font and two fixed fonts of other widths (or what fontconfig offers for
// them).
std::vector<QFont> fixedFonts() {
    QFont wide(QStringLiteral("DejaVu Sans Mono"));
    wide.setPixelSize(14);
    QFont narrow(QStringLiteral("Nimbus Mono PS"));
    narrow.setPixelSize(11);
    for (QFont* font : {&wide, &narrow})
        font->setStyleHint(QFont::Monospace);
    return {QFontDatabase::systemFont(QFontDatabase::FixedFont), wide, narrow};
}

// The inked columns between a box's frame lines (its first and last columns).
std::vector<double> inside(const std::vector<double>& ink, const QFrame& shape) {
    const QRect box = shape.geometry();
    std::vector<double> columns;
    std::copy_if(ink.begin(), ink.end(), std::back_inserter(columns),
                 [&](double column) { return column > box.left() + 1 && column < box.right(); });
    return columns;
}

TEST(MajorScales, EveryNoteIsDrawnCentredInItsKeysBoxWhateverTheFixedFont) {
    MajorScalesWindow chart;
    for (const QFont& font : fixedFonts()) {
        for (const qreal ratio : {1.0, 2.0}) {
            for (std::size_t degree = 1; degree <= 8; ++degree) {
                QLabel& line = *chart.scaleLines[degree - 1];
                line.setFont(font);
                const std::vector<double> ink = inkedColumns(line, ratio);
                const std::string where = QFontInfo(font).family().toStdString() + " " +
                                          std::to_string(QFontInfo(font).pixelSize()) +
                                          " px at ratio " + std::to_string(int(ratio)) +
                                          ", degree " + std::to_string(degree);
                std::size_t inBoxes = 0;
                for (std::size_t k = 0; k < chart.keyFrames.size(); ++k) {
                    const std::vector<double> note = inside(ink, *chart.keyFrames[k]);
                    ASSERT_FALSE(note.empty()) << "box " << k << " is empty, " << where;
                    const QRect box = chart.keyFrames[k]->geometry();
                    EXPECT_NEAR((note.front() + note.back()) / 2, box.left() + box.width() / 2.0,
                                1.5)
                        << "box " << k << ", " << where;
                    inBoxes += note.size();
                }
                EXPECT_EQ(inBoxes, ink.size()) << "ink on a frame or beside the boxes, " << where;
            }
        }
    }
}

TEST(MajorScales, HalfStepsStandHalfAsFarApartAsWholeSteps) {
    MajorScalesWindow chart;
    const auto top = [&](std::size_t degree) { return chart.scaleLines[degree - 1]->y() * 15; };
    EXPECT_EQ(top(1) - top(2), 450);
    EXPECT_EQ(top(3) - top(4), 225);
    EXPECT_EQ(top(7) - top(8), 225);
    EXPECT_EQ(chart.degreeNumbers[0]->y(), chart.scaleLines[0]->y());
    EXPECT_EQ(chart.degreeNumbers[15]->text(), QStringLiteral("8"));
}

TEST(MajorScales, CloseWithTheAccessLetter) {
    MajorScalesWindow chart;
    chart.show();
    QTest::keyClick(chart.closeButton, Qt::Key_C);
    EXPECT_FALSE(chart.isVisible());
    EXPECT_EQ(chart.result(), QDialog::Accepted);
}

} // namespace
} // namespace fbs
