#pragma once

namespace fbs {

class ChordViewer;
class ListenWindow;
class OptionsWindow;

// The viewer shows at once what the options window changes in its look: the board, the hand,
// the colours the options window's palette sets, the chord menu's formulas and the strings the
// shown chord is fingered on.
void ShowLookChangesInViewer(const OptionsWindow& options, ChordViewer& viewer);

// The viewer's board marks each string as the Listen window heard it on the last strum, until
// that window closes.
void ShowStringChecksInViewer(const ListenWindow& listen, ChordViewer& viewer);

} // namespace fbs
