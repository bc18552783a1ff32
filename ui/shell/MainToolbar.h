#pragma once

#include "ui/widgets/ToolbarButton.h"

#include <QObject>
#include <array>
#include <functional>

class QFont;
class QLabel;

namespace fbs {

struct ProgramContext;
class PictureBox;

// The main window's toolbar: six picture buttons with permanent captions ("New", "Open",
// "Save", "Print", "Options", "Help") on the main window's toolbar box. A button lights up
// under the pointer, looks pressed while the left button is held on it, and runs its command
// only when the button comes up over it again. The light goes out when the pointer leaves the
// button or the main window stops being the active window; the edge lines are drawn again
// whenever the box changes its size.
class MainToolbar : public QObject {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 6;
    using Look = ToolbarButton::Look;

    // runCommand runs button 0-5's command (File New, Open, Save, Print, Tools Options, Help
    // Topics).
    MainToolbar(PictureBox* toolBar, ProgramContext& context,
                std::function<void(int button)> runCommand);

    // Creates and lays out the buttons; the toolbar pictures must be stored already.
    void BuildToolbar();
    // Every lit or pressed button rests again, so none looks highlighted behind a dialog.
    void ClearToolbarHighlight();

    Look look(int index) const { return buttons.at(static_cast<std::size_t>(index))->look(); }

    // Button faces (they take the mouse), pictures and caption boxes, by button.
    std::array<ToolbarButton*, ButtonCount> buttons{};
    std::array<QLabel*, ButtonCount> buttonPictures{};
    std::array<QLabel*, ButtonCount> buttonCaptions{};

private:
    void createButton(int index, const QFont& captionFont);
    void placePicture(int index);
    void placeCaption(int index, const QString& caption);
    void restOthers(int index);
    void returnFocus();

    void showLook(int index, Look look, Look previous);
    void drawBorder(int index, Look look);
    void drawEdgeLines();

    PictureBox* toolBar_;
    ProgramContext& context_;
    std::function<void(int)> runCommand_;
    // Resting Left of each picture and caption box, in twips.
    std::array<int, ButtonCount> pictureLeft_{};
    std::array<int, ButtonCount> captionLeft_{};
};

} // namespace fbs
