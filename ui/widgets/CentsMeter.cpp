/*
 * Draws a tuning meter on a progress bar's range and value. The range runs from -mostCents to
 * +mostCents, and positionOf maps cents to a pixel column. paintEvent draws the frame, tick marks,
 * a bar from the zero column to the reading, the centre line, and the reading's text in the half
 * the bar leaves free.
 */
#include "ui/widgets/CentsMeter.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>

namespace fbs {

namespace {

const QColor kInTune(0x2e, 0x9e, 0x3e);
const QColor kOutOfTune(0xe0, 0x8a, 0x1a);
constexpr int kTickEvery = 10; // cents between the small marks

} // namespace

CentsMeter::CentsMeter(int mostCents, int inTuneCents, QWidget* parent)
    : QProgressBar(parent)
    , inTuneCents_(inTuneCents) {
    // The symmetric range puts 0 cents in the middle of the face.
    setRange(-mostCents, mostCents);
    setFormat(QStringLiteral("%v cents"));
}

int CentsMeter::positionOf(int cents) const {
    const int clamped = std::clamp(cents, minimum(), maximum());
    const int span = std::max(1, maximum() - minimum());
    // For a width of 201 and a range of -50 to 50, the span is 100 and positionOf(0) is 200*50/100
    // = 100, while -50 gives 0 and 50 gives 200; the max(1) avoids a zero divisor when mostCents
    // is 0.
    return (width() - 1) * (clamped - minimum()) / span;
}

void CentsMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect face = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(face, palette().base());
    painter.setPen(palette().mid().color());
    painter.drawRect(face);
    // Marks fall every 10 cents from the low end; both ends are left unmarked.
    for (int cents = minimum() + kTickEvery; cents < maximum(); cents += kTickEvery)
        painter.drawLine(positionOf(cents), face.bottom() - 3, positionOf(cents), face.bottom());
    // No reading yet: the face alone, so that nothing looks in tune before a string is heard.
    if (value() < minimum())
        return;
    const int centre = positionOf(0);
    const int reach = positionOf(value());
    // With inTuneCents at 5, a reading of -5 is green and -6 is orange.
    const QColor colour = std::abs(value()) <= inTuneCents_ ? kInTune : kOutOfTune;
    painter.fillRect(QRect(QPoint(std::min(centre, reach), face.top() + 2),
                           QPoint(std::max(centre, reach), face.bottom() - 2)),
                     colour);
    painter.setPen(palette().text().color());
    painter.drawLine(centre, face.top(), centre, face.bottom());
    // The reading is written in the half the bar leaves free.
    const QRect freeHalf =
        value() > 0 ? QRect(QPoint(face.left(), face.top()), QPoint(centre - 1, face.bottom()))
                    : QRect(QPoint(centre + 1, face.top()), face.bottomRight());
    painter.drawText(freeHalf, Qt::AlignCenter, text());
}

} // namespace fbs
