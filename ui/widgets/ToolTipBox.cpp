/*
 * A pale framed box holding one label, driven by two timers: showTimer shows and raises it 400 ms
 * after an offer, and hideTimer erases it 4000 ms after. Each offer restarts both, so another
 * offer before they fire puts the box off.
 */
#include "ui/widgets/ToolTipBox.h"

#include "ui/widgets/Zoom.h"

#include <QLabel>
#include <QTimer>

namespace fbs {
namespace {

constexpr int ShowDelay = 400;   // ms
constexpr int ShowLength = 4000; // ms, counted from the offer
constexpr int ToolTipHeight = 255;

} // namespace

ToolTipBox::ToolTipBox(QWidget* parent)
    : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(255, 255, 225));
    colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(colors);
    textLabel = new QLabel(this);
    hide();
    showTimer = new QTimer(this);
    showTimer->setInterval(ShowDelay);
    hideTimer = new QTimer(this);
    hideTimer->setInterval(ShowLength);
    connect(showTimer, &QTimer::timeout, this, [this] {
        show();
        raise();
        // Stopping itself makes each offer show the box only once.
        showTimer->stop();
    });
    connect(hideTimer, &QTimer::timeout, this, &ToolTipBox::erase);
}

void ToolTipBox::setText(const QString& text) {
    hide();
    textLabel->setText(text);
    textLabel->adjustSize();
    textLabel->setGeometry(0, 0, textLabel->width(), ZoomOf(*this).fromTwips(ToolTipHeight));
    resize(textLabel->size());
}

void ToolTipBox::offer() {
    showTimer->start();
    // Both start together, so the box stays visible for about 3600 of the 4000 ms.
    hideTimer->start();
}

void ToolTipBox::erase() {
    hide();
    showTimer->stop();
    hideTimer->stop();
}

} // namespace fbs
