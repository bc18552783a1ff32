#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fbs {

struct ProgramContext;

// "Options": the toolbar, tool tips, the opening help reminder, and how the viewer draws the
// board (wood, strings, hand). Every click takes effect at once; there is nothing to cancel.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    explicit OptionsWindow(ProgramContext& context, QWidget* parent = nullptr);

    // Check boxes: 0 skip the opening help reminder, 1 show the toolbar, 2 show tool tips.
    std::array<QCheckBox*, 3> CheckBox{};
    QGroupBox* Frame1 = nullptr; // Strings
    QGroupBox* Frame2 = nullptr; // Fingering
    QGroupBox* Frame3 = nullptr; // Fingerboard
    std::array<QRadioButton*, 2> obFingerboard{};
    std::array<QRadioButton*, 2> obStrings{};
    std::array<QRadioButton*, 2> obFingering{};
    // 0 opens the palette, 1 closes the window.
    std::array<QPushButton*, 2> cmd{};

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

private:
    void createCheckBoxes();
    using OptionHandler = void (OptionsWindow::*)(int index);
    QGroupBox* createOptionPair(std::array<QRadioButton*, 2>& pair, const QString& title,
                                const QString& first, const QString& second, int left, int width,
                                OptionHandler clicked);
    void createButtons();
    void showSettings();
    void toolbarClicked(bool shown);
    void fingerboardClicked(int index);
    void stringsClicked(int index);
    void fingeringClicked(int index);
    void openPalette();

    ProgramContext& context_;
};

} // namespace fbs
