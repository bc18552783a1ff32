#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace fbs {

struct ProgramContext;

// "Select root and formula...": a menu of labels, one chosen root and one chosen formula,
// kept between openings because OK and Cancel only hide the window.
class ChordMenu : public QDialog {
    Q_OBJECT
public:
    explicit ChordMenu(ProgramContext& context, QWidget* parent = nullptr);

    int chosenRoot() const { return root_; }
    int chosenFormula() const { return formula_; }

    std::array<QLabel*, 13> labRoot{};
    std::array<QLabel*, 8> labFormula{};
    std::array<QPushButton*, 2> cmd{};

signals:
    // The current chord state was set from the choice; the viewer shows it.
    void chordChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    template <std::size_t N>
    void choose(const std::array<QLabel*, N>& labels, int& chosen, int index);
    template <std::size_t N>
    bool handleLabelMouse(const std::array<QLabel*, N>& labels, int& chosen, QObject* watched,
                          QEvent* event);
    void paintChoice(QLabel* label, bool chosen);
    void confirm();

    ProgramContext& context_;
    int root_ = 1;
    int formula_ = 1;
};

} // namespace fbs
