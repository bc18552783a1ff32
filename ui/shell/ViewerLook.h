#pragma once

namespace fbs {

class ChordViewer;
class OptionsWindow;

// The viewer shows at once what the options window changes in its look: the board, the hand,
// and the colours the options window's palette sets.
void ShowLookChangesInViewer(const OptionsWindow& options, ChordViewer& viewer);
} // namespace fbs
