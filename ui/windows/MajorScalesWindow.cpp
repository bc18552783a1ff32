#include "ui/windows/MajorScalesWindow.h"

#include "render/Twips.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace fbs {

namespace {

constexpr int FormWidth = 8175;
constexpr int FormHeight = 3885;
constexpr int LineHeight = 225;
constexpr int LineLeft = 480;
constexpr int KeyCount = 12;
constexpr int FieldWidth = 5; // characters per note in a scale line, after two leading blanks

// Degrees 1-8 from the bottom up: a whole step is 450 twips, a half step (3-4, 7-8) 225.
const std::array<int, 8> LineTop{2940, 2490, 2040, 1815, 1365, 915, 465, 240};
const std::array<const char*, 8> LineText{
    "  A    Bb   B    C    Db   D    Eb   E    F    Gb   G    Ab",
    "  B    C    C#   D    Eb   E    F    F#   G    Ab   A    Bb",
    "  C#   D    D#   E    F    F#   G    G#   A    Bb   B    C",
    "  D    Eb   E    F    Gb   G    Ab   A    Bb   Cb   C    Db",
    "  E    F    F#   G    Ab   A    Bb   B    C    Db   D    Eb",
    "  F#   G    G#   A    Bb   B    C    C#   D    Eb   E    F",
    "  G#   A    A#   B    C    C#   D    D#   E    F    F#   G",
    "  A    Bb   B    C    Db   D    Eb   E    F    Gb   G    Ab",
};

// The framed column of key k (0 for A up to 11 for Ab).
QRect keyBox(int k) {
    return twipsRect(LineLeft + 600 * k, 240, 615, 2940);
}

// A scale line keeps its text of five-character fields, but writes each note centred in its
// key's box: the desktop's fixed font is rarely as wide as a box is for five characters.
class ScaleLineLabel final : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int k = 0; k < KeyCount; ++k) {
            const QString note = text().mid(2 + FieldWidth * k, FieldWidth).trimmed();
            const QRect box = ZoomOf(*this).rect(keyBox(k));
            style()->drawItemText(&painter, QRect(box.x() - x(), 0, box.width(), height()),
                                  Qt::AlignCenter, palette(), isEnabled(), note, foregroundRole());
        }
    }
};

} // namespace

MajorScalesWindow::MajorScalesWindow(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Major Scales"));
    SetHelpContext(*this, 150);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    for (int k = 0; k < KeyCount; ++k) {
        QFrame*& frame = keyFrames[static_cast<std::size_t>(k)];
        frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(keyBox(k));
    }
    for (std::size_t line = 0; line < scaleLines.size(); ++line) {
        scaleLines[line] = new ScaleLineLabel(QString::fromLatin1(LineText[line]), this);
        scaleLines[line]->setFont(fixed);
        scaleLines[line]->setGeometry(twipsRect(LineLeft, LineTop[line], 7215, LineHeight));
        const QString degree = QString::number(line + 1);
        for (std::size_t side = 0; side < 2; ++side) {
            QLabel* number = new QLabel(degree, this);
            number->setGeometry(twipsRect(side == 0 ? 120 : 7800, LineTop[line], 240, LineHeight));
            degreeNumbers[line + scaleLines.size() * side] = number;
        }
    }
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setGeometry(twipsRect(FormWidth / 2 - 600, 3300, 1200, 420));
    closeButton->setDefault(true);
    EnableAccessKeyClick(closeButton);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    CenterWindow(nullptr, this);
}

void MajorScalesWindow::ShowAtSize(Zoom zoom) {
    SetZoom(*this, zoom);
    CenterWindow(nullptr, this);
}

} // namespace fbs
