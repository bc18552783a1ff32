#pragma once

#include "core/fingering/ChordDiagram.h"
#include "core/fingering/ChordState.h"
#include "core/fingering/Fretboard.h"
#include "core/music/ChordNamer.h"
#include "core/music/Tuning.h"
#include "ui/widgets/StringsCaptions.h"
#include "ui/windows/SilencingDialog.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace fbs {

struct ProgramContext;
class PictureBox;

// "Name a Chord": a fingerboard like the viewer's on which the user frets a shape, with a click
// or from the keyboard, and every name the shape carries, best first, with its inversion and
// the degree each string sounds. The shape sounds on the strings as tuned and capoed for the
// window; a name the viewer knows can be shown there or added to the chord list.
class ChordNamerWindow : public SilencingDialog {
    Q_OBJECT
public:
    ChordNamerWindow(ProgramContext& context, const TuningAndCapo& strings,
                     QWidget* parent = nullptr);

    // The shape, string 6 first: kMuted, kOpen or a fret counted from the capo.
    const fingerings::Frets& frets() const { return frets_; }
    // Sets a string (0 = string 6) and names the new shape.
    void setFret(int string, int fret);
    // The string the keys act on (0 = string 6) and the fret of the board's first row.
    int selectedString() const { return selectedString_; }
    int baseFret() const { return baseFret_; }
    // The names of the shape as the window lists them, best first.
    std::vector<ChordReading> readings() const;

    // The window's parts, public for the tests. Columns count from the left of the board
    // (0-5), rows from the board's first fret (0-4).
    PictureBox* board = nullptr;
    std::array<std::array<QLabel*, kStringCount>, kGridRows> spotLabels{}; // [row][column]
    std::array<QLabel*, kStringCount> stringMarkLabels{};                  // above the nut
    QLabel* positionLabel = nullptr;
    QWidget* degreeStrip = nullptr;
    std::array<QLabel*, kStringCount> degreePictures{}; // in degreeStrip, by column
    StringsCaptions stringsCaptions; // the capo and the open notes of a tuning not standard
    // Frames the place the keys act on: the selected string's spot, or its mark.
    QFrame* keyCursor = nullptr;
    QListWidget* namesList = nullptr;
    QLabel* nameLabel = nullptr;
    QLabel* inversionLabel = nullptr;
    QLabel* stringsLabel = nullptr;
    QSpinBox* positionBox = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* showInViewerButton = nullptr;
    QPushButton* addToListButton = nullptr;
    QPushButton* enharmonicButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* closeButton = nullptr;

signals:
    // The chosen name is now the current chord (root, formula, spelling and alternative), for
    // the viewer to show.
    void showChordRequested();
    // The chord-chart entry of the chosen name, for the chord list to add.
    void addChordRequested(const std::string& entry);

protected:
    // The board and the marks above it answer clicks; the board answers keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createBoard();
    void createNames();
    void createButtons();
    QLabel* caption(QWidget* parent, int left, int top, int width, int height,
                    const QString& text = {});

    bool boardKey(int key);
    void boardClicked(QPoint at);
    void markClicked(int column);
    void selectColumn(int column);
    void stepFret(int step);
    void typeFret(int fret);
    void setBaseFret(int fret);

    void nameShape();
    QString listText(const ChordReading& reading) const;
    void describeShape();
    void showShape();
    void showReading();
    void placeKeyCursor();
    void enableButtons();
    ChordDiagram diagramOfShape() const;
    // The reading chosen in the list, written as the list shows it.
    std::optional<ChordReading> chosenReading() const;
    bool knownToViewer(const ChordReading& reading) const;
    int selectedColumn() const;
    // The chosen name as the viewer would show it, at the alternative equal to the shape when
    // there is one; nothing when the viewer does not know that chord on these strings.
    std::optional<ChordState> viewerChord() const;
    bool leftHanded() const;

    void play();
    void showInViewer();
    void addToList();
    void swapEnharmonic();
    void clear();

    ProgramContext& context_;
    TuningAndCapo strings_;
    fingerings::Frets frets_{};
    std::vector<ChordReading> readings_;
    bool swapped_ = false;
    int selectedString_ = 0;
    int baseFret_ = 1;
};

} // namespace fbs
