#include "ui/windows/MajorScalesWindow.h"

#include "render/Twips.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace fbs {

namespace {

constexpr int FormWidth = 8175;
constexpr int FormHeight = 3885;
constexpr int LineHeight = 225;

// Degrees 1-8 from the bottom up: a whole step is 450 twips, a half step (3-4, 7-8) 225.
const std::array<int, 9> LineTop{0, 2940, 2490, 2040, 1815, 1365, 915, 465, 240};
const std::array<const char*, 9> LineText{
    "",
    "  A    Bb   B    C    Db   D    Eb   E    F    Gb   G    Ab",
    "  B    C    C#   D    Eb   E    F    F#   G    Ab   A    Bb",
    "  C#   D    D#   E    F    F#   G    G#   A    Bb   B    C",
    "  D    Eb   E    F    Gb   G    Ab   A    Bb   Cb   C    Db",
    "  E    F    F#   G    Ab   A    Bb   B    C    Db   D    Eb",
    "  F#   G    G#   A    Bb   B    C    C#   D    Eb   E    F",
    "  G#   A    A#   B    C    C#   D    D#   E    F    F#   G",
    "  A    Bb   B    C    Db   D    Eb   E    F    Gb   G    Ab",
};

} // namespace

MajorScalesWindow::MajorScalesWindow(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Major Scales"));
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    for (int k = 0; k < 12; ++k) {
        Shape[static_cast<std::size_t>(k)] = new QFrame(this);
        Shape[static_cast<std::size_t>(k)]->setFrameShape(QFrame::Box);
        Shape[static_cast<std::size_t>(k)]->setGeometry(twipsRect(480 + 600 * k, 240, 615, 2940));
    }
    for (int degree = 1; degree <= 8; ++degree) {
        const auto d = static_cast<std::size_t>(degree);
        ScaleLine[d] = new QLabel(QString::fromLatin1(LineText[d]), this);
        ScaleLine[d]->setFont(fixed);
        ScaleLine[d]->setGeometry(twipsRect(480, LineTop[d], 7215, LineHeight));
        for (int side = 0; side < 2; ++side) {
            QLabel* number = new QLabel(QString::number(degree), this);
            number->setGeometry(twipsRect(side == 0 ? 120 : 7800, LineTop[d], 240, LineHeight));
            ScaleNoteLabel[static_cast<std::size_t>(degree - 1 + 8 * side)] = number;
        }
    }
    cmd = new QPushButton(QStringLiteral("&Close"), this);
    cmd->setGeometry(twipsRect(FormWidth / 2 - 600, 3300, 1200, 420));
    cmd->setDefault(true);
    EnableAccessKeyClick(cmd);
    connect(cmd, &QPushButton::clicked, this, &QDialog::accept);
    CenterWindow(nullptr, this);
}

} // namespace fbs
