/*
 * Builds the fixed-size splash with a centred caption and a hidden meter. The first
 * UpdateStartUpMeter lays the meter out for maxSteps, shows it and lifts the caption, and each
 * call paints one more block, left to right.
 */
#include "ui/shell/StartUpWindow.h"

#include "platform/Program.h"
#include "render/Twips.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"

#include <QLabel>

namespace fbs {

namespace {
constexpr int FormWidth = 5400;
constexpr int FormHeight = 1800;
constexpr int MeterTop = 900;
constexpr int MeterHeight = 420;
constexpr int MeterSideMargin = 300;
constexpr int CaptionTop = 480;
} // namespace

StartUpWindow::StartUpWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
    setWindowTitle(QStringLiteral("Welcome to ") + ProgramTitle + QStringLiteral("..."));
    setFixedSize(pixels(FormWidth), pixels(FormHeight));

    caption = new QLabel(QStringLiteral("Initializing..."), this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(0, pixels(CaptionTop), width(), caption->sizeHint().height());

    meter = new PictureBox(this);
    meter->setGeometry(
        twipsRect(MeterSideMargin, MeterTop, FormWidth - 2 * MeterSideMargin, MeterHeight));
    meter->setBackColor(palette().color(QPalette::Base));
    // The meter stays hidden until the first step, when its final width is known.
    meter->hide();

    CenterWindow(nullptr, this);
}

// This runs once, on the first update, so setMaxSteps only counts when it is called before any
// block is drawn.
void StartUpWindow::layOutMeter() {
    layout_ =
        LayOutMeter(twips(meter->x()), twips(meter->width()), twips(meter->height()), maxSteps_);
    meter->setGeometry(pixels(layout_.meterLeft), meter->y(), pixels(layout_.meterWidth),
                       meter->height());
    caption->move(caption->x(), caption->y() - pixels(120));
    meter->show();
    currentX_ = MeterBlockLeft(layout_, 1);
}

void StartUpWindow::UpdateStartUpMeter() {
    if (stepsDrawn_ == 0)
        layOutMeter();
    ++stepsDrawn_;
    const QColor highlight = palette().color(QPalette::Highlight);
    const int left = currentX_;
    // The block's top is at 15 twips; its height is 105 twips less than the meter's, which leaves
    // 90 twips below it.
    meter->draw([&](Surface& surface) {
        surface.drawBox(left, 15, left + layout_.blockWidth, 15 + layout_.blockHeight, highlight,
                        true);
    });
    // The 45-twip step is the layout's block gap, so the next block starts where MeterBlockLeft
    // would put it.
    currentX_ = left + layout_.blockWidth + 45;
    meter->repaint();
}

} // namespace fbs
