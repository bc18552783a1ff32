#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace fbs {

struct ProgramContext;

// "Options": the toolbar, tool tips, the opening help reminder, how the viewer draws the board
// (wood, strings, hand), and which chords are offered and on what strings (more chord types, the
// names songs use, the tuning and the capo). Every change takes effect at once; there is nothing
// to cancel.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(ProgramContext& context, QWidget* parent = nullptr);

    // The check boxes, from the top.
    QCheckBox* showToolbarBox = nullptr;
    QCheckBox* showToolTipsBox = nullptr;
    QCheckBox* skipHelpReminderBox = nullptr;
    // Each group's two options, [0] for setting 0: ebony, six strings, right-handed.
    QGroupBox* fingerboardGroup = nullptr;
    std::array<QRadioButton*, 2> fingerboardChoices{};
    QGroupBox* stringsGroup = nullptr;
    std::array<QRadioButton*, 2> stringsChoices{};
    QGroupBox* fingeringGroup = nullptr;
    std::array<QRadioButton*, 2> fingeringChoices{};
    // The chords: more chord types, names as guitarists write them, the tuning (a named one
    // chosen, or six note names typed) and the capo.
    QGroupBox* chordsGroup = nullptr;
    QCheckBox* moreChordTypesBox = nullptr;
    QCheckBox* guitaristNamesBox = nullptr;
    QComboBox* tuningBox = nullptr;
    QSpinBox* capoBox = nullptr;
    // The chord windows' size: 100 %, 125 %, 150 % or 200 %.
    QComboBox* sizeBox = nullptr;
    // Colors opens the palette.
    QPushButton* colorsButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    // The toolbar is to be shown or hidden; the chord list then goes back to its corner and
    // the viewer is centred again on the client area, below the toolbar when it is shown.
    void toolbarToggled(bool shown);
    // The wood or the strings changed: the viewer draws its board anew.
    void boardChanged();
    // The hand changed and its pictures are made: the viewer shows them, mirrored.
    void handChanged();
    // The palette changed a colour setting.
    void colorsChanged();
    // "More chord types" was turned on or off: the chord menu shows or hides its second group.
    void chordTypesChanged();
    // The tuning or the capo changed: the viewer shows the chord on the new strings.
    void stringsChanged();
    // Another size was chosen for the chord windows.
    void sizeChanged();

private:
    void createCheckBoxes();
    using OptionHandler = void (OptionsWindow::*)(int index);
    QGroupBox* createOptionPair(std::array<QRadioButton*, 2>& pair, const QString& title,
                                const QString& first, const QString& second, int left, int width,
                                OptionHandler clicked);
    void createChordChoices();
    void createButtons();
    void createSizeChoice();
    void showSettings();
    void toolbarClicked(bool shown);
    void fingerboardClicked(int index);
    void stringsClicked(int index);
    void fingeringClicked(int index);
    void openPalette();
    void showTuning();
    void tuningChosen(const QString& text);
    void capoChosen(int capo);

    ProgramContext& context_;
};

} // namespace fbs
