#pragma once

#include "render/ColorPalette.h"

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace fbs {

struct ProgramContext;

// The options and palette windows open in the top-right corner of the screen.
void PlaceAtTopRight(QWidget* window);

// Whether two palette entries (clamped into 0-45) give the same colour setting. The system
// colours (16-40) are references that follow the user's colour scheme, so one equals only
// itself; the fixed colours compare by their values.
bool SameColorSetting(int entry, int otherEntry);

// "Palette": the 46 colour boxes from which the viewer's background and caption colours are
// chosen. A click applies at once; closing only refuses unreadable (equal) colours.
class PaletteWindow : public QDialog {
    Q_OBJECT
public:
    explicit PaletteWindow(ProgramContext& context, QWidget* parent = nullptr);

    // Closes the window unless background and text have the same colour (then says so).
    void reject() override;

    // By palette entry.
    std::array<QWidget*, PaletteEntryCount> colorBoxes{};
    // Captions of the three groups: standard, system and more colours.
    std::array<QLabel*, 3> groupCaptions{};
    // The role a click on a colour box sets: 0 background, 1 text.
    std::array<QRadioButton*, 2> roleChoices{};
    QWidget* samplePanel = nullptr;
    QLabel* sampleLabel = nullptr;
    QFrame* selectionFrame = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    // A click changed the background or the text colour setting; the viewer shows it.
    void colorsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createColorBoxes();
    void createControls();
    void showSampleColors();
    void showSelection();
    void frameBox(int entry);
    void colorBoxPressed(int entry);

    ProgramContext& context_;
};

} // namespace fbs
