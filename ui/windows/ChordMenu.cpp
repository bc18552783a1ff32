#include "ui/windows/ChordMenu.h"

#include "core/music/Formulas.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace fbs {

namespace {

constexpr int FormWidth = 9180;
constexpr int FormHeight = 2055;
const std::array<const char*, 13> RootCaptions{"",      "A", "A#/Bb", "B",     "C", "C#/Db", "D",
                                               "D#/Eb", "E", "F",     "F#/Gb", "G", "G#/Ab"};

QFrame* separator(QWidget* parent, const QRect& geometry, QFrame::Shape shape) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(geometry);
    return line;
}

} // namespace

ChordMenu::ChordMenu(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Select root and formula..."));
    SetHelpContext(*this, 130);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    QPalette face = palette();
    face.setColor(QPalette::Window, SystemColor(palette(), sys::ButtonFace));
    setPalette(face);
    setAutoFillBackground(true);

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const auto makeLabel = [&](const QString& text, const QRect& geometry) {
        auto* label = new QLabel(text, this);
        label->setFont(fixed);
        label->setGeometry(geometry);
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
        return label;
    };
    for (int i = 1; i <= 12; ++i) {
        labRoot[static_cast<std::size_t>(i)] =
            makeLabel(QString::fromLatin1(RootCaptions[static_cast<std::size_t>(i)]),
                      twipsRect(765 * (i - 1), 15, 765, 240));
        labRoot[static_cast<std::size_t>(i)]->setAlignment(Qt::AlignCenter);
    }
    for (int i = 1; i <= 7; ++i) {
        labFormula[static_cast<std::size_t>(i)] = makeLabel(
            QString::fromStdString(MenuCaption(i)), twipsRect(15, 270 + 255 * (i - 1), 4575, 255));
    }
    separator(this, twipsRect(0, 255, FormWidth, 30), QFrame::HLine);
    separator(this, twipsRect(4650, 270, 30, FormHeight - 270), QFrame::VLine);
    separator(this, twipsRect(4680, 1215, FormWidth - 4680, 30), QFrame::HLine);

    cmd[0] = new QPushButton(QStringLiteral("&OK"), this);
    cmd[1] = new QPushButton(QStringLiteral("&Cancel"), this);
    cmd[0]->setGeometry(twipsRect(5400, 1440, 1560, 435));
    cmd[1]->setGeometry(twipsRect(7200, 1440, 1560, 435));
    cmd[0]->setDefault(true);
    for (QPushButton* button : cmd)
        EnableAccessKeyClick(button);
    connect(cmd[0], &QPushButton::clicked, this, &ChordMenu::confirm);
    connect(cmd[1], &QPushButton::clicked, this, &QDialog::reject);

    for (int i = 1; i <= 12; ++i)
        paintChoice(labRoot[static_cast<std::size_t>(i)], i == root_);
    for (int i = 1; i <= 7; ++i)
        paintChoice(labFormula[static_cast<std::size_t>(i)], i == formula_);
    CenterWindow(nullptr, this);
}

void ChordMenu::paintChoice(QLabel* label, bool chosen) {
    const QPalette& system = palette();
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, SystemColor(system, chosen ? sys::Highlight : sys::Menu));
    colours.setColor(QPalette::WindowText,
                     SystemColor(system, chosen ? sys::HighlightText : sys::MenuText));
    label->setPalette(colours);
}

template <std::size_t N>
void ChordMenu::choose(const std::array<QLabel*, N>& labels, int& chosen, int index) {
    if (index == chosen)
        return;
    paintChoice(labels[static_cast<std::size_t>(chosen)], false);
    chosen = index;
    paintChoice(labels[static_cast<std::size_t>(index)], true);
}

template <std::size_t N>
bool ChordMenu::handleLabelMouse(const std::array<QLabel*, N>& labels, int& chosen,
                                 QObject* watched, QEvent* event) {
    for (std::size_t i = 1; i < N; ++i) {
        if (labels[i] != watched)
            continue;
        if (event->type() == QEvent::MouseButtonDblClick)
            confirm();
        else if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            choose(labels, chosen, static_cast<int>(i));
        return true;
    }
    return false;
}

bool ChordMenu::eventFilter(QObject* watched, QEvent* event) {
    const bool mouse =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (mouse && (handleLabelMouse(labRoot, root_, watched, event) ||
                  handleLabelMouse(labFormula, formula_, watched, event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool ChordMenu::event(QEvent* event) {
    // Enter confirms the current choice whenever the menu comes up.
    if (event->type() == QEvent::WindowActivate)
        cmd[0]->setFocus();
    return QDialog::event(event);
}

void ChordMenu::confirm() {
    ChordState& chord = context_.chord;
    chord.CurrentRoot = root_;
    chord.CurrentFormula = formula_;
    chord.CurrentAlternative = 1;
    chord.AccidentalFlag = 0;
    emit chordChosen();
    accept();
}

} // namespace fbs
