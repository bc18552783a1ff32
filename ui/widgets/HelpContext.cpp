#include "ui/widgets/HelpContext.h"

#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

namespace fbs {

namespace {
constexpr char HelpContextProperty[] = "fbsHelpContext";

// A sub-window's frame may have the focus itself; it stands for the window it holds.
const QWidget* namedWidget(const QWidget* widget) {
    const auto* subWindow = qobject_cast<const QMdiSubWindow*>(widget);
    return subWindow && subWindow->widget() ? subWindow->widget() : widget;
}
} // namespace

void SetHelpContext(QWidget& window, int context) {
    window.setProperty(HelpContextProperty, context);
}

int HelpContextAt(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        const QVariant context = namedWidget(widget)->property(HelpContextProperty);
        if (context.isValid())
            return context.toInt();
        // A dialog without a topic of its own opens the contents, not its owner's topic.
        if (widget->isWindow())
            break;
    }
    return 0;
}

} // namespace fbs
