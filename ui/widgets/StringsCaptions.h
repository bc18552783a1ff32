#pragma once

// What a drawn fingerboard says about the strings it stands for, in the viewer and the Name a
// Chord window: a capo's bar across the top of the board when the board starts at the capo,
// "Capo N" beside the board's top, and under the degree strip the open note of each string when
// the tuning is not standard.

#include "core/music/MusicTables.h"
#include "core/music/Tuning.h"

#include <array>

class QLabel;
class QWidget;

namespace fbs {

struct StringsCaptions {
    QLabel* capoBar = nullptr;
    QLabel* capoLabel = nullptr;
    std::array<QLabel*, kStringCount> openNotes{}; // by column
};

// Makes the captions of a board (a child of `window`) whose top-left corner stands at `left`,
// `top` twips in the window; they start hidden.
StringsCaptions CreateStringsCaptions(QWidget& window, QWidget& board, int left, int top);

// Shows the strings for a board whose columns show these strings (0 = string 6) and whose first
// row is `baseFret`; frets count from the capo, so only a board that starts at 1 shows the bar.
void ShowStringsCaptions(const StringsCaptions& captions, const TuningAndCapo& strings,
                         const std::array<int, kStringCount>& stringOfColumn, int baseFret);
void HideStringsCaptions(const StringsCaptions& captions);

} // namespace fbs
