#pragma once

#include <QWidget>

namespace fbs {

// An empty, always hidden window. Showing and hiding it off screen after a modal window
// closes makes the window system hand the activation back to the chord windows.
class FocusReturnWindow : public QWidget {
    Q_OBJECT
public:
    explicit FocusReturnWindow(QWidget* parent = nullptr);
};

// Gives the keyboard focus back to the chord windows (the viewer ends up active) after a
// modal window opened from a menu or toolbar command has closed.
void RestoreChordWindowFocus(FocusReturnWindow* bugFix, QWidget* chordList, QWidget* viewer);

} // namespace fbs
