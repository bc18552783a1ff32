#pragma once

#include "core/music/Formulas.h"
#include "core/music/MusicTables.h"

#include <QDialog>
#include <array>

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace fbs {

struct ProgramContext;

// "Select root and formula...": a menu of labels, one chosen root and one chosen formula,
// kept between openings because OK and Cancel only hide the window. With "More chord types" on,
// the formulas after the seven stand in a second group below them, in two columns.
class Zoom;

class ChordMenu : public QDialog {
    Q_OBJECT
public:
    explicit ChordMenu(ProgramContext& context, QWidget* parent = nullptr);

    int chosenRoot() const { return root_; }
    int chosenFormula() const { return formula_; }

    // Shows or hides the second group of formulas as the setting asks; the window grows to
    // hold it. A formula of the hidden group gives its choice back to major.
    void ShowChordTypes();
    // Shows the menu at another size.
    void ShowAtSize(Zoom zoom);
    // The formulas offered: the seven, or the whole vocabulary.
    int shownFormulaCount() const;

    // A label for each root and formula, from root 1 (A) and formula 1 (major) at [0].
    std::array<QLabel*, kRootCount> rootLabels{};
    std::array<QLabel*, kVocabularyFormulaCount> formulaLabels{};
    QFrame* moreFormulasLine = nullptr; // above the second group
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    // The current chord state was set from the choice; the viewer shows it.
    void chordChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    template <std::size_t N> void paintChoices(const std::array<QLabel*, N>& labels, int chosen);
    template <std::size_t N>
    void choose(const std::array<QLabel*, N>& labels, int& chosen, int number);
    // The arrow keys, Home and End on a group's chosen label choose another of the group.
    template <std::size_t N>
    bool handleLabelKey(const std::array<QLabel*, N>& labels, int& chosen, QObject* watched,
                        QKeyEvent* event);
    template <std::size_t N>
    bool handleLabelMouse(const std::array<QLabel*, N>& labels, int& chosen, QObject* watched,
                          QEvent* event);
    void paintChoice(QLabel* label, bool chosen);
    void confirm();

    ProgramContext& context_;
    // The chosen root (1-12) and formula (1-29), counted as the chord state counts them.
    int root_ = 1;
    int formula_ = 1;
};

} // namespace fbs
