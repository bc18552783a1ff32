#include "ui/widgets/ToolTipBox.h"

#include "render/Twips.h"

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
    labToolTip = new QLabel(this);
    hide();
    timTTon = new QTimer(this);
    timTTon->setInterval(ShowDelay);
    timTToff = new QTimer(this);
    timTToff->setInterval(ShowLength);
    connect(timTTon, &QTimer::timeout, this, [this] {
        show();
        raise();
        timTTon->stop();
    });
    connect(timTToff, &QTimer::timeout, this, &ToolTipBox::erase);
}

void ToolTipBox::setText(const QString& text) {
    hide();
    labToolTip->setText(text);
    labToolTip->adjustSize();
    labToolTip->setGeometry(0, 0, labToolTip->width(), pixels(ToolTipHeight));
    resize(labToolTip->size());
}

void ToolTipBox::offer() {
    timTTon->start();
    timTToff->start();
}

void ToolTipBox::erase() {
    hide();
    timTTon->stop();
    timTToff->stop();
}

} // namespace fbs
