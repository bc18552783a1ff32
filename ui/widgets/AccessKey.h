#pragma once

class QAbstractButton;

namespace fbs {

// On the program's command buttons, the button's access letter pressed while the button has
// the focus, alone or with Shift, acts as a click (the letter after '&' in its caption).
void EnableAccessKeyClick(QAbstractButton* button);

} // namespace fbs
