#include "ui/windows/AboutWindow.h"

#include "core/sound/Playback.h"
#include "platform/Program.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>

namespace fbs {

namespace {

constexpr int FormWidth = 6000;
constexpr int FormHeight = 3600;
constexpr int TitleLeft = 600;
constexpr int TitleTop = 450;
constexpr int ShadowOffset = 30;
constexpr int MinimumColourDepth = 8; // 2^8 = 256 colours

constexpr int TitlePointSize = 26;
constexpr int SmallestTitlePointSize = 8;

// The title's font as large as it is designed, but never wider than the room right of the
// title's left edge (with as much margin on the right): fonts differ from desktop to desktop.
QFont titleFont(QFont font, const QString& title) {
    const int room = pixels(FormWidth - 2 * TitleLeft);
    font.setBold(true);
    for (int size = TitlePointSize; size >= SmallestTitlePointSize; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(title) <= room)
            break;
    }
    return font;
}

QLabel* makeTitleLabel(QWidget* parent, const QColor& color, int left, int top) {
    auto* label = new QLabel(ProgramTitle.toUpper(), parent);
    label->setFont(titleFont(label->font(), label->text()));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(twipsRect(left, top, FormWidth - left, 900));
    return label;
}

} // namespace

AboutWindow::AboutWindow(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("About ") + ProgramTitle);
    SetHelpContext(*this, 230);
    // Help shown at this moment would stand over the greeting; the user opens it again.
    context_.help.CloseHelp();
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    const QScreen* screen = this->screen();
    backgroundPicture_ = screen && screen->depth() >= MinimumColourDepth;

    // The shadow is the copy placed first, 30 twips right of and below the title's top-left:
    // the title stands 30 twips up and to the left of it.
    titleShadowLabel = makeTitleLabel(this, QColor(128, 128, 128), TitleLeft + ShadowOffset,
                                      TitleTop + ShadowOffset);
    titleLabel = makeTitleLabel(this, QColor(0, 0, 128), TitleLeft, TitleTop);
    versionLabel =
        new QLabel(QStringLiteral("Version: %1.%2").arg(VersionMajor).arg(VersionMinor), this);
    versionLabel->setGeometry(twipsRect(TitleLeft, 1500, 3000, 300));
    auto* teaches = new QLabel(QStringLiteral("Guitar chords, fingered, named and played."), this);
    teaches->setGeometry(twipsRect(TitleLeft, 1860, FormWidth - TitleLeft, 300));

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setGeometry(twipsRect(FormWidth - 1800, FormHeight - 750, 1200, 420));
    okButton->setDefault(true);
    EnableAccessKeyClick(okButton);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    CenterWindow(nullptr, this);
}

bool AboutWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        PlayChordWithPatch(context_.playback, kAboutChordNotes, kAboutChordCascade);
    return QDialog::event(event);
}

void AboutWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (backgroundPicture_)
        paintSky(painter);
    QDialog::paintEvent(event);
}

// Our own background: a blue sky with a few soft clouds.
void AboutWindow::paintSky(QPainter& painter) const {
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(1, QColor(150, 190, 235));
    painter.fillRect(rect(), sky);
    painter.setPen(Qt::NoPen);
    const QPointF clouds[] = {{0.2, 0.75}, {0.32, 0.7}, {0.7, 0.3}, {0.8, 0.36}, {0.55, 0.85}};
    for (const QPointF& at : clouds) {
        const QPointF centre(at.x() * width(), at.y() * height());
        QRadialGradient puff(centre, width() * 0.12);
        puff.setColorAt(0, QColor(255, 255, 255, 200));
        puff.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(puff);
        painter.drawEllipse(centre, width() * 0.12, height() * 0.12);
    }
}

} // namespace fbs
