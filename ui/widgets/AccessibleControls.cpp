/*
 * Lets assistive technology read the program's own controls. A factory, installed once with Qt's
 * accessibility system, maps each ToolbarButton, MenuChoice and VolumeSlider to an interface class
 * that reads its name, state and value from the widget. It maps any other widget carrying the role
 * property to a plain QAccessibleWidget with that role. SetAccessibleRole installs the factory
 * before it stores the role.
 */
#include "ui/widgets/AccessibleControls.h"

#include "ui/widgets/MenuChoice.h"
#include "ui/widgets/ToolbarButton.h"
#include "ui/widgets/VolumeSlider.h"

#include <QAccessibleWidget>

namespace fbs {
namespace {

// SetAccessibleRole stores the role as an int under this dynamic property, and accessibleControl
// reads it back.
constexpr const char* RoleProperty = "fbsAccessibleRole";

// A picture button: named by its tool tip (or its own accessible name), unavailable while
// not usable, pressed while it looks pressed or stays down.
class ToolbarButtonAccessible final : public QAccessibleWidget {
public:
    explicit ToolbarButtonAccessible(ToolbarButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->hint().trimmed();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The disabled state the base reports for a disabled widget is kept, and an enabled button
        // that is not usable is reported disabled as well.
        s.disabled = s.disabled || !button()->isUsable();
        // Pressed is taken only from the button's look and replaces whatever the base reported.
        s.pressed = button()->isShownDown();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // The click waits for the event loop: a button that opens a modal window would otherwise
    // hold the caller, a screen reader waiting for its answer, until the window closed.
    void doAction(const QString& action) override {
        if (action == pressAction())
            QMetaObject::invokeMethod(button(), &ToolbarButton::click, Qt::QueuedConnection);
    }

private:
    // The cast holds because accessibleControl creates this interface only for a ToolbarButton.
    ToolbarButton* button() const { return static_cast<ToolbarButton*>(widget()); }
};

class MenuChoiceAccessible final : public QAccessibleWidget {
public:
    explicit MenuChoiceAccessible(MenuChoice* choice)
        : QAccessibleWidget(choice, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return choice()->text().simplified();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = choice()->isChosen();
        // Only the chosen entry is reported focusable, since only the chosen entry of a group is
        // in the tab order.
        s.focusable = choice()->isChosen();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        // The entry does not mark itself chosen; whoever handles chooseRequested decides and calls
        // setChosen.
        if (action == pressAction())
            emit choice()->chooseRequested();
    }

private:
    MenuChoice* choice() const { return static_cast<MenuChoice*>(widget()); }
};

// The knob's step, 0 (silence) to 64 (full volume).
class VolumeSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit VolumeSliderAccessible(VolumeSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    // Screen readers ask for the value interface by type; without this answer they would see a
    // slider with no value.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const VolumeSlider*>(widget())->hint().trimmed();
        if (t == QAccessible::Value)
            return QString::number(currentValue().toInt());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override {
        return static_cast<const VolumeSlider*>(widget())->volumeStep();
    }
    // A value set through this interface is ignored, so assistive technology can read the knob but
    // not move it.
    void setCurrentValue(const QVariant&) override {}
    // Steps count from 0, so the highest step is one less than StepCount.
    QVariant maximumValue() const override { return VolumeSlider::StepCount - 1; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
};

// The specific control classes are tried first; for anything else the factory returns nullptr,
// which leaves the object to Qt's other factories and built-in interfaces.
QAccessibleInterface* accessibleControl(const QString&, QObject* object) {
    if (auto* button = qobject_cast<ToolbarButton*>(object))
        return new ToolbarButtonAccessible(button);
    if (auto* choice = qobject_cast<MenuChoice*>(object))
        return new MenuChoiceAccessible(choice);
    if (auto* slider = qobject_cast<VolumeSlider*>(object))
        return new VolumeSliderAccessible(slider);
    auto* widget = qobject_cast<QWidget*>(object);
    // For an object that is not a widget the role is an invalid QVariant, so it falls through to
    // nullptr.
    const QVariant role = widget ? widget->property(RoleProperty) : QVariant();
    if (role.isValid())
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    return nullptr;
}

} // namespace

void InstallAccessibleControls() {
    // A static local is initialised only once, so the factory is installed a single time however
    // many controls call this.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleControl);
        return true;
    }();
    (void)installed;
}

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
    InstallAccessibleControls();
    widget.setProperty(RoleProperty, static_cast<int>(role));
}

} // namespace fbs
