#pragma once

namespace fbs {

// The hourglass during long work; always set back before a message is shown.
void ShowHourglass();
void RestoreDefaultPointer();

} // namespace fbs
