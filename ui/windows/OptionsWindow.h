#pragma once

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace fbs {

struct AppState;
class ChordViewer;

// What the options window asks of the main window, which owns the toolbar and the places of
// the chord windows. Both default to doing nothing.
struct OptionsHooks {
    // Shows or hides the main window's toolbar.
    std::function<void(bool shown)> showToolbar = [](bool) {};
    // The toolbar appeared or vanished: the chord list goes back to its corner and the viewer
    // is centred again on the client area, below the toolbar when it is shown.
    std::function<void(bool toolbarShown)> placeChordWindows = [](bool) {};
};

// "Options": the toolbar, tool tips, the opening help reminder, and how the viewer draws the
// board (wood, strings, hand). Every click takes effect at once; there is nothing to cancel.
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    OptionsWindow(AppState& state, ChordViewer& viewer, OptionsHooks hooks,
                  QWidget* parent = nullptr);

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

    AppState& state_;
    ChordViewer& viewer_;
    OptionsHooks hooks_;
};

} // namespace fbs
