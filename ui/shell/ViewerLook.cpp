/*
 * Wires the options and Listen windows' signals to the viewer, each with the viewer as context, so
 * the connections end when the viewer is destroyed.
 */
#include "ui/shell/ViewerLook.h"

#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/ListenWindow.h"
#include "ui/windows/OptionsWindow.h"

namespace fbs {

void ShowLookChangesInViewer(const OptionsWindow& options, ChordViewer& viewer) {
    QObject::connect(&options, &OptionsWindow::boardChanged, &viewer,
                     &ChordViewer::DrawFingerboard);
    // The repaint follows the mirroring so the board is redrawn flipped at once.
    QObject::connect(&options, &OptionsWindow::handChanged, &viewer, [&viewer] {
        viewer.MirrorViewer();
        viewer.repaint();
    });
    QObject::connect(&options, &OptionsWindow::colorsChanged, &viewer, &ChordViewer::ApplyColors);
    QObject::connect(&options, &OptionsWindow::chordTypesChanged, &viewer,
                     [&viewer] { viewer.chordMenu()->ShowChordTypes(); });
    QObject::connect(&options, &OptionsWindow::stringsChanged, &viewer,
                     &ChordViewer::ShowChordOnChosenStrings);
}

void ShowStringChecksInViewer(const ListenWindow& listen, ChordViewer& viewer) {
    QObject::connect(&listen, &ListenWindow::stringsChecked, &viewer,
                     &ChordViewer::ShowStringChecks);
    // finished fires however the window closes, accepted or rejected, so the string marks never
    // outlast it.
    QObject::connect(&listen, &QDialog::finished, &viewer, &ChordViewer::HideStringChecks);
}

} // namespace fbs
