/*
 * Implements the root-and-formula dialog. Labels at fixed places form two single-choice groups,
 * roots and formulas, and the dialog filters their events to turn clicks and keys into choices.
 * root_ and formula_ hold the chosen numbers, counted from 1; choose repaints the old and new
 * labels and carries the focus along. A second block of formulas appears only when the settings
 * ask for more chord types, and it makes the dialog taller. OK, or a double click, writes the
 * choice into the shared chord state, emits chordChosen and closes the dialog.
 */
#include "ui/windows/ChordMenu.h"

#include "core/music/ChordSymbol.h"
#include "core/music/Formulas.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MenuChoice.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"

#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>

namespace fbs {

namespace {

// The designed dialog size in twips, with only the first group of formulas shown.
constexpr int FormWidth = 9180;
constexpr int FormHeight = 2055;
// The second group: the formulas after the seven, in two columns below the first window.
constexpr int FormulaWidth = 4575;
constexpr int FormulaHeight = 255;
constexpr int MoreFormulasTop = FormHeight + 60;
// Rounds up so an odd number of extra formulas still fits: 5 extra formulas give (5 + 1) / 2 = 3
// rows, three in the left column and two in the right.
constexpr int MoreFormulasRows = (kVocabularyFormulaCount - kFormulaCount + 1) / 2;
constexpr int MoreFormulasColumnLeft = FormWidth - FormulaWidth;
// The taller height adds the extra rows below the separator, with 60 twips above them and 60
// below.
constexpr int LargerFormHeight = MoreFormulasTop + FormulaHeight * MoreFormulasRows + 60;
// Indexed by root number minus one, and its size is tied to kRootCount.
const std::array<const char*, kRootCount> RootCaptions{
    "A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"};

// The label of root or formula `number`, which counts from 1.
template <std::size_t N> QLabel* labelOf(const std::array<QLabel*, N>& labels, int number) {
    // at() throws std::out_of_range for number 0 or one past N, rather than reading outside the
    // array.
    return labels.at(static_cast<std::size_t>(number - 1));
}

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
    // Every choice label gets the fixed-pitch system font and fills its own background so its
    // palette colour shows. Each also sends its events to this dialog's eventFilter.
    const auto makeLabel = [&](const QString& text, const QRect& geometry) {
        auto* label = new MenuChoice(text, this);
        label->setFont(fixed);
        label->setGeometry(geometry);
        label->setAutoFillBackground(true);
        label->installEventFilter(this);
        return label;
    };
    for (std::size_t k = 0; k < rootLabels.size(); ++k) {
        const int column = static_cast<int>(k);
        rootLabels[k] =
            makeLabel(QString::fromLatin1(RootCaptions[k]), twipsRect(765 * column, 15, 765, 240));
        rootLabels[k]->setAlignment(Qt::AlignCenter);
    }
    for (std::size_t k = 0; k < kFormulaCount; ++k) {
        const int row = static_cast<int>(k);
        formulaLabels[k] = makeLabel(QString::fromStdString(MenuCaption(row + 1)),
                                     twipsRect(15, 270 + 255 * row, 4575, 255));
    }
    for (std::size_t k = kFormulaCount; k < formulaLabels.size(); ++k) {
        const int place = static_cast<int>(k) - kFormulaCount;
        // Extra formulas fill the left column first, then the right. With 3 rows, place 4 lands in
        // the right column's second row, because 4 % 3 = 1.
        const int left = place < MoreFormulasRows ? 15 : MoreFormulasColumnLeft;
        const int top = MoreFormulasTop + FormulaHeight * (place % MoreFormulasRows);
        formulaLabels[k] = makeLabel(QString::fromStdString(MenuCaption(static_cast<int>(k) + 1)),
                                     twipsRect(left, top, FormulaWidth, FormulaHeight));
    }
    // Kept as a member so ShowChordTypes can hide it along with the extra formulas.
    moreFormulasLine = separator(this, twipsRect(0, FormHeight, FormWidth, 30), QFrame::HLine);
    for (std::size_t k = 0; k < kRootCount; ++k) {
        connect(static_cast<MenuChoice*>(rootLabels[k]), &MenuChoice::chooseRequested, this,
                [this, k] { choose(rootLabels, root_, static_cast<int>(k) + 1); });
    }
    for (std::size_t k = 0; k < formulaLabels.size(); ++k) {
        connect(static_cast<MenuChoice*>(formulaLabels[k]), &MenuChoice::chooseRequested, this,
                [this, k] { choose(formulaLabels, formula_, static_cast<int>(k) + 1); });
    }
    separator(this, twipsRect(0, 255, FormWidth, 30), QFrame::HLine);
    separator(this, twipsRect(4650, 270, 30, FormHeight - 270), QFrame::VLine);
    separator(this, twipsRect(4680, 1215, FormWidth - 4680, 30), QFrame::HLine);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    okButton->setGeometry(twipsRect(5400, 1440, 1560, 435));
    cancelButton->setGeometry(twipsRect(7200, 1440, 1560, 435));
    okButton->setDefault(true);
    // OK, not the first root, has the focus from the first showing on.
    okButton->setFocus();
    for (QPushButton* button : {okButton, cancelButton})
        EnableAccessKeyClick(button);
    connect(okButton, &QPushButton::clicked, this, &ChordMenu::confirm);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Painting before the first zoom means every label already shows its chosen or plain colours.
    paintChoices(rootLabels, root_);
    paintChoices(formulaLabels, formula_);
    // ShowAtSize also sizes the dialog for the chord types in use. Centring comes after it, so it
    // uses the final frame size.
    ShowAtSize(Zoom(context_.settings.clampedSize()));
    CenterWindow(nullptr, this);
}

void ChordMenu::ShowAtSize(Zoom zoom) {
    SetZoom(*this, zoom);
    ShowChordTypes();
}

// The chosen root and the chosen formula each stand for their group in the tab order, as a
// group of radio buttons does, before OK and Cancel. The ring is kept here rather than by
// focus policies: a label that takes the focus by Tab draws its text a pixel higher.
bool ChordMenu::focusNextPrevChild(bool next) {
    // The ring is rebuilt on each Tab, so it always holds the labels chosen at that moment.
    const std::array<QWidget*, 4> ring{labelOf(rootLabels, root_), labelOf(formulaLabels, formula_),
                                       okButton, cancelButton};
    const auto at = std::find(ring.begin(), ring.end(), focusWidget());
    // Focus on any widget outside the ring is left to Qt's usual order.
    if (at == ring.end())
        return QDialog::focusNextPrevChild(next);
    const auto index = static_cast<std::size_t>(at - ring.begin());
    // A backward step adds size − 1 instead of subtracting 1, so the unsigned index never wraps:
    // from index 0, (0 + 3) % 4 = 3, which is Cancel.
    const std::size_t step = next ? 1 : ring.size() - 1;
    ring[(index + step) % ring.size()]->setFocus(next ? Qt::TabFocusReason
                                                      : Qt::BacktabFocusReason);
    return true;
}

void ChordMenu::ShowChordTypes() {
    // Any setting other than 1 hides the extra formulas and their separator.
    const bool more = context_.settings.MoreChordTypes == 1;
    for (std::size_t k = kFormulaCount; k < formulaLabels.size(); ++k)
        formulaLabels[k]->setVisible(more);
    moreFormulasLine->setVisible(more);
    const Zoom zoom = ZoomOf(*this);
    // The height is recomputed at the current zoom, so switching chord types keeps the zoomed
    // size.
    setFixedSize(zoom.fromTwips(FormWidth), zoom.fromTwips(more ? LargerFormHeight : FormHeight));
    // A formula from the group just hidden cannot stay chosen, so the first formula replaces it.
    if (formula_ > shownFormulaCount())
        choose(formulaLabels, formula_, 1);
}

int ChordMenu::shownFormulaCount() const {
    return context_.settings.MoreChordTypes == 1 ? kVocabularyFormulaCount : kFormulaCount;
}

void ChordMenu::paintChoice(QLabel* label, bool chosen) {
    static_cast<MenuChoice*>(label)->setChosen(chosen);
    const QPalette& system = palette();
    QPalette colours = label->palette();
    // Colours come from the dialog's palette through SystemColor, so a chosen label looks like a
    // highlighted menu item and the others like plain menu items.
    colours.setColor(QPalette::Window, SystemColor(system, chosen ? sys::Highlight : sys::Menu));
    colours.setColor(QPalette::WindowText,
                     SystemColor(system, chosen ? sys::HighlightText : sys::MenuText));
    label->setPalette(colours);
}

template <std::size_t N>
void ChordMenu::paintChoices(const std::array<QLabel*, N>& labels, int chosen) {
    for (std::size_t k = 0; k < N; ++k)
        paintChoice(labels[k], static_cast<int>(k) + 1 == chosen);
}

template <std::size_t N>
void ChordMenu::choose(const std::array<QLabel*, N>& labels, int& chosen, int number) {
    // Choosing the current number again repaints nothing and moves no focus.
    if (number == chosen)
        return;
    // This is read before repainting, while the old label still holds the focus.
    const bool focused = labelOf(labels, chosen)->hasFocus();
    paintChoice(labelOf(labels, chosen), false);
    chosen = number;
    paintChoice(labelOf(labels, number), true);
    // The focus follows the choice within its group, as among radio buttons.
    if (focused)
        labelOf(labels, number)->setFocus(Qt::TabFocusReason);
}

template <std::size_t N>
bool ChordMenu::handleLabelKey(const std::array<QLabel*, N>& labels, int& chosen, QObject* watched,
                               QKeyEvent* event) {
    // Only the chosen label of a group handles keys, since that is where the ring puts the focus.
    // Keys with modifiers such as Shift or Ctrl pass on untouched.
    if (labelOf(labels, chosen) != watched || event->modifiers() != Qt::NoModifier)
        return false;
    // The labels on show come first: the second group of formulas may be hidden.
    const int count = static_cast<int>(std::count_if(
        labels.begin(), labels.end(), [](QLabel* label) { return !label->isHidden(); }));
    int number = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left and Up wrap from 1 to the last shown label; Right and Down wrap from the last shown
        // label to 1.
        number = chosen == 1 ? count : chosen - 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        number = chosen == count ? 1 : chosen + 1;
        break;
    case Qt::Key_Home:
        number = 1;
        break;
    case Qt::Key_End:
        number = count;
        break;
    default:
        return false;
    }
    choose(labels, chosen, number);
    return true;
}

template <std::size_t N>
bool ChordMenu::handleLabelMouse(const std::array<QLabel*, N>& labels, int& chosen,
                                 QObject* watched, QEvent* event) {
    for (std::size_t k = 0; k < N; ++k) {
        if (labels[k] != watched)
            continue;
        // A double click confirms the choice that the first press of the same double click has
        // already made.
        if (event->type() == QEvent::MouseButtonDblClick)
            confirm();
        else if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            choose(labels, chosen, static_cast<int>(k) + 1);
        // Any press on a label is consumed, including right or middle presses, which choose
        // nothing.
        return true;
    }
    return false;
}

bool ChordMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Roots are tried before formulas, and each group acts only when its own chosen label is
        // the watched object.
        if (handleLabelKey(rootLabels, root_, watched, key) ||
            handleLabelKey(formulaLabels, formula_, watched, key))
            return true;
    }
    const bool mouse =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (mouse && (handleLabelMouse(rootLabels, root_, watched, event) ||
                  handleLabelMouse(formulaLabels, formula_, watched, event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool ChordMenu::event(QEvent* event) {
    // Enter confirms the current choice whenever the menu comes up.
    if (event->type() == QEvent::WindowActivate)
        okButton->setFocus();
    return QDialog::event(event);
}

void ChordMenu::confirm() {
    ChordState& chord = context_.chord;
    chord.CurrentRoot = root_;
    chord.CurrentFormula = formula_;
    // A new root or formula always starts at its first alternative.
    chord.CurrentAlternative = 1;
    // Always flat, unless songs write this chord's root sharp and the user asked for that.
    chord.AccidentalFlag =
        context_.settings.GuitaristNames == 1 ? GuitaristAccidentalFlag(root_, formula_) : 0;
    // The strings are taken from the settings, not kept from the previous chord.
    chord.Strings = ChosenStrings(context_.settings);
    // The signal is sent before accept() closes the dialog.
    emit chordChosen();
    accept();
}

} // namespace fbs
