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

    labCaption = new QLabel(QStringLiteral("Initializing..."), this);
    labCaption->setAlignment(Qt::AlignCenter);
    labCaption->setGeometry(0, pixels(CaptionTop), width(), labCaption->sizeHint().height());

    pbMeter = new PictureBox(this);
    pbMeter->setGeometry(
        twipsRect(MeterSideMargin, MeterTop, FormWidth - 2 * MeterSideMargin, MeterHeight));
    pbMeter->setBackColor(palette().color(QPalette::Base));
    pbMeter->hide();

    CenterWindow(nullptr, this);
}

void StartUpWindow::layOutMeter() {
    layout_ = LayOutMeter(twips(pbMeter->x()), twips(pbMeter->width()), twips(pbMeter->height()),
                          iMaxSteps);
    pbMeter->setGeometry(pixels(layout_.meterLeft), pbMeter->y(), pixels(layout_.meterWidth),
                         pbMeter->height());
    labCaption->move(labCaption->x(), labCaption->y() - pixels(120));
    pbMeter->show();
    currentX_ = MeterBlockLeft(layout_, 1);
}

void StartUpWindow::UpdateStartUpMeter() {
    if (stepsDrawn_ == 0)
        layOutMeter();
    ++stepsDrawn_;
    const QColor highlight = palette().color(QPalette::Highlight);
    const int left = currentX_;
    pbMeter->draw([&](Surface& surface) {
        surface.Box(left, 15, left + layout_.blockWidth, 15 + layout_.blockHeight, highlight, true);
    });
    currentX_ = left + layout_.blockWidth + 45;
    pbMeter->repaint();
}

} // namespace fbs
