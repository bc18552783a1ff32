#pragma once

#include "core/fingering/ChordDiagram.h"
#include "core/hearing/StringCheck.h"
#include "ui/widgets/ToolbarButton.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QDialog;
class QLabel;

namespace fbs {

class Fingering;
struct ProgramContext;
class PictureBox;
class ToolTipBox;
class ChordMenu;
class Zoom;

// The chord viewer: the fingerboard with the shown fingering, its name, inversion, formula
// and scale, and a vertical toolbar with every chord command.
class ChordViewer : public QWidget {
    Q_OBJECT
public:
    // Toolbar buttons, in their order from the top.
    enum Button {
        ChordMenu = 0,
        DownTheNeck = 1,
        FirstAlternative = 2,
        UpTheNeck = 3,
        LastAlternative = 4,
        Play = 5,
        Enharmonic = 6,
        AddToList = 7,
        ChordProperties = 8,
        Tuner = 9,
        VolumeControl = 10,
    };
    static constexpr int ButtonCount = 11;
    // The formula panel has a row for each degree of the longest formula.
    static constexpr int FormulaRows = 7;

    explicit ChordViewer(ProgramContext& context, QWidget* parent = nullptr);
    ~ChordViewer() override;

    // A new chord was chosen: load its alternatives and show the current one with all texts.
    void ShowChord();
    // The tuning or capo of the options changed: the shown chord is found again on the new
    // strings, from its first alternative.
    void ShowChordOnChosenStrings();
    // Draws the current alternative, its counter and inversion; sets the stepping buttons.
    void ShowAlternative();
    void DrawFingerboard();
    void MirrorViewer();
    // Shows the viewer, and its chord menu, at another size: every caption, picture and drawing.
    void ShowAtSize(Zoom zoom);
    // Empties every caption and disables buttons 1-7: no chord is shown.
    void ClearViewer();
    // A strum checked against the shown fingering: each string of the board is marked with its
    // verdict, until another fingering is shown or the marks are hidden.
    void ShowStringChecks(const fbs::StringVerdicts& verdicts);
    void HideStringChecks();
    void EraseToolTip();
    // Applies the colour settings to the background and the captions.
    void ApplyColors();
    // The chord menu is made anew, with its first-use choice (for a new document).
    void ReloadChordMenu();
    fbs::ChordMenu* chordMenu();

    // Runs a button's command as a click would; does nothing while the button is disabled.
    void clickButton(int index);
    bool isButtonEnabled(int index) const;
    bool isButtonPressed(int index) const;

    // The window's parts, public for the tests that read what the viewer shows. Columns count
    // from the left of the board (0-5), rows from the nut (0-4).
    PictureBox* board = nullptr;
    std::array<std::array<QLabel*, kStringCount>, kGridRows> fingerLabels{}; // [row][column]
    std::array<QLabel*, kStringCount> stringMarkLabels{};                    // above the nut
    std::array<QLabel*, kStringCount>
        checkMarkLabels{}; // over the board's top, by column; hidden at rest
    QLabel* positionLabel = nullptr;
    QWidget* degreeStrip = nullptr;                     // under the board
    std::array<QLabel*, kStringCount> degreePictures{}; // in degreeStrip, by column
    QLabel* nameLabel = nullptr;
    QLabel* inversionLabel = nullptr;
    // With a capo: the shape the hand holds ("G shape" for an A with the capo at 2), a bar across
    // the top of the board when the diagram starts at the capo, and the capo's fret beside it.
    QLabel* shapeLabel = nullptr;
    QLabel* capoBar = nullptr;
    QLabel* capoLabel = nullptr;
    // In another tuning: each string's open note under its column.
    std::array<QLabel*, kStringCount> openStringLabels{};
    // The counter: "N of M".
    QLabel* alternativeLabel = nullptr;
    QLabel* ofLabel = nullptr;
    QLabel* alternativeCountLabel = nullptr;
    std::array<QLabel*, FormulaRows> formulaDegreeLabels{}; // from the bottom: root first
    std::array<QLabel*, FormulaRows> formulaNoteLabels{};
    QWidget* scaleStrip = nullptr;
    std::array<QLabel*, 12> scaleDegreeLabels{};
    std::array<QLabel*, 13> scaleNoteLabels{}; // two octaves from the bottom, root to 13th
    PictureBox* toolbar = nullptr;
    std::array<ToolbarButton*, ButtonCount> buttons{};
    std::array<QLabel*, ButtonCount> buttonPictures{};
    ToolTipBox* toolTip = nullptr;

signals:
    void addChordRequested();
    // Chord properties, the tuner or the volume control (by button) is to open its window.
    void toolRequested(int button);
    // Ctrl+Shift+D: the diagnostics window is to open.
    void diagnosticsRequested();
    // The library can no longer be trusted: the program is to end the way the user would.
    void endProgramRequested();
    // The chord menu opens modally over the chord windows and has closed again: they are
    // disabled meanwhile and get the focus back afterwards.
    void modalOpening();
    void modalClosed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void createBoard();
    void createCaptions();
    void createScale();
    void createToolbar();
    QLabel* caption(QWidget* parent, int left, int top, int width, int height,
                    const QString& text = {});

    void showFingering(const Fingering& fingering);
    void showNameAndNotes();
    void showCounter();
    // Gives assistive technology the shown chord in words, and announces it.
    void describeChord();
    std::array<QLabel*, 3> counterLabels() const;
    void showScale();
    void setStepButtons();
    void setButton(int index, bool enabled);
    void refreshButtonPicture(int index);

    void drawButton(int index, bool pressed);
    void buttonHovered(int index);
    void returnFocus();
    void runButton(int index);
    void offerToolTip(int index);
    void openModal(QDialog* modal);
    bool loadAlternatives();

    ProgramContext& context_;
    QPointer<fbs::ChordMenu> chordMenu_;
    std::array<QPoint, ButtonCount> restingPosition_{};
    int lastToolTip_ = -1;
};

} // namespace fbs
