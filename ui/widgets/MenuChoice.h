#pragma once

#include <QLabel>

namespace fbs {

// One entry of a group of labels that behaves like a menu of choices (the chord menu's roots
// and formulas): exactly one entry of its group is chosen. Its window picks the colours; the
// entry itself shows the keyboard focus and tells assistive technology that it is a radio
// button, checked while chosen.
class MenuChoice : public QLabel {
    Q_OBJECT
public:
    MenuChoice(const QString& text, QWidget* parent);

    bool isChosen() const { return chosen_; }
    // Marks the entry chosen or not; its window puts only the chosen entry of a group in the tab
    // order.
    void setChosen(bool chosen);

signals:
    // Assistive technology asked for the entry to be chosen.
    void chooseRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool chosen_ = false;
};

} // namespace fbs
