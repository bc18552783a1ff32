#pragma once

namespace fbs {

class ChordViewer;
class OptionsWindow;

// The viewer shows at once what the options window changes in its look: the board, the hand,
// the colours the options window's palette sets, the chord menu's formulas and the strings the
// shown chord is fingered on.
void ShowLookChangesInViewer(const OptionsWindow& options, ChordViewer& viewer);
} // namespace fbs
