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
