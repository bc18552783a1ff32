#pragma once

class QListWidget;

namespace fbs {

// Fills an instrument list with the 128 programs, shown counted from 1 ("1 Acoustic Grand
// Piano" ... "128 Gunshot") so that a line's position is its program number, and selects
// `current`, brought into 0-127 so that a hand-edited setting still selects a line.
void FillPatchList(QListWidget* list, int current);

} // namespace fbs
