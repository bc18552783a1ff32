#pragma once

#include "core/chart/ChordChart.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace fbs {

struct ProgramContext;

// "Chord List": the chords of the open document by their list names, with their totals.
// Chords come from the viewer (AddChordToList); Display sends one back to the viewer, Remove
// takes it out of the document.
class Zoom;

class ChordList : public QWidget {
    Q_OBJECT
public:
    explicit ChordList(ProgramContext& context, QWidget* parent = nullptr);

    // Puts the window into the main window's area as a fixed-size sub-window at its place;
    // it is shown later. Returns the sub-window, which is what gets enabled and disabled.
    QMdiSubWindow* LoadInto(QMdiArea* area);
    // Back to the top-left corner of the main window's area (the sub-window moves).
    void PlaceInCorner();
    // Shows the list in its sub-window at another size.
    void ShowAtSize(Zoom zoom);

    const ChordChart& chart() const { return chart_; }

    // The visible list of chord names; the entries themselves are in chart().
    QListWidget* chordNames = nullptr;
    QLabel* totalChordsLabel = nullptr;
    QLabel* totalPagesLabel = nullptr;
    QLabel* documentIcon = nullptr;
    QPushButton* displayButton = nullptr;
    QPushButton* removeButton = nullptr;

public slots:
    // Adds the chord the viewer shows.
    void AddChordToList();
    // Adds a chord from its chord-chart entry (BuildChordEntry), as AddChordToList does.
    void AddEntry(const std::string& entry);
    // Empties the list for a new document.
    void ResetList();
    // Shows the chords of a document just read.
    void LoadEntries(const std::vector<std::string>& entries);
    void Display();
    void Remove();

signals:
    // Display has made the listed chord the current chord; the viewer shows it.
    void showChordRequested();
    void activateViewerRequested();

private:
    void buildControls();
    void showLines();
    void UpdateTotals();
    void enableControls(bool enabled);
    // The selected line, or -1 after asking the user to select one.
    int selectedLine();

    ProgramContext& context_;
    ChordChart chart_;
};

} // namespace fbs
