#pragma once

#include "ui/widgets/ToolbarPress.h"

#include <QObject>
#include <QPoint>
#include <array>
#include <functional>

class QFont;
class QLabel;
class QTimer;

namespace fbs {

struct ProgramContext;
class PictureBox;

// The main window's toolbar: six picture buttons with permanent captions ("New", "Open",
// "Save", "Print", "Options", "Help") on the main window's toolbar box. A button lights up
// under the pointer, looks pressed while the left button is held on it, and runs its command
// only when the button comes up over it again.
//
// A housekeeping timer runs while the toolbar is shown. It redraws the edge lines after the
// width changed and drops a highlight that no mouse move would: the pointer left the toolbar
// too fast, or another application became active.
class MainToolbar : public QObject {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 6;
    enum class Look { Resting, Highlighted, Pressed };

    // runCommand runs button 0-5's command (File New, Open, Save, Print, Tools Options, Help
    // Topics); mainWindowActive tells whether the main window is the active window.
    MainToolbar(PictureBox* toolBar, ProgramContext& state,
                std::function<void(int button)> runCommand, std::function<bool()> mainWindowActive);

    // Creates and lays out the buttons; the toolbar pictures must be stored already.
    void BuildToolbar();
    // Every lit or pressed button rests again, so none looks highlighted behind a dialog.
    void ClearToolbarHighlight();
    // One tick of the housekeeping timer.
    void ToolbarTick();

    Look look(int index) const { return looks_.at(static_cast<std::size_t>(index)); }

    // The pointer position in global pixels; tests put the pointer where they need it.
    std::function<QPoint()> pointerPosition;

    // Button faces (they take the mouse), pictures and caption boxes, by button.
    std::array<QWidget*, ButtonCount> imgTBB{};
    std::array<QLabel*, ButtonCount> imgTBBpic{};
    std::array<QLabel*, ButtonCount> pbTBBcaption{};
    QTimer* timToolbar = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createButton(int index, const QFont& captionFont);
    void placePicture(int index);
    void placeCaption(int index, const QString& caption);
    void toolbarEvent(const QEvent& event);
    int faceIndex(const QObject* watched) const;
    bool faceEnabled(int index) const;
    bool onFace(int index, const QMouseEvent& event) const;

    void buttonDown(int index, const QMouseEvent& event);
    void buttonMove(int index, const QMouseEvent& event);
    void buttonUp(int index, const QMouseEvent& event);
    void buttonClick(int index);
    void restOthers(int index);
    void startHousekeeping();
    void returnFocus();

    void showLook(int index, Look look);
    void drawBorder(int index, Look look);
    void drawEdgeLines();
    int buttonUnderPointer() const;

    PictureBox* toolBar_;
    ProgramContext& state_;
    std::function<void(int)> runCommand_;
    std::function<bool()> mainWindowActive_;
    ToolbarPress press_;
    std::array<Look, ButtonCount> looks_{};
    // Resting Left of each picture and caption box, in twips.
    std::array<int, ButtonCount> pictureLeft_{};
    std::array<int, ButtonCount> captionLeft_{};
    int edgeWidth_ = -1;
};

} // namespace fbs
