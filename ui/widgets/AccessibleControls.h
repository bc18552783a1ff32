#pragma once

#include <QAccessible>

class QWidget;

namespace fbs {

// Lets assistive technology (screen readers, the desktop's accessibility bus) read the
// program's own controls as what they stand for: picture buttons as buttons named by their
// tool tip, with their usable and pressed states; menu choices as radio buttons; the volume
// slider as a slider with its value. Installed once; every such control calls it.
void InstallAccessibleControls();

// Gives a plain widget (a drawn picture, a panel) the role assistive technology reports.
// Set it before the widget is first read.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

} // namespace fbs
