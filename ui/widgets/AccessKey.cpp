/*
 * Makes a button's access letter click it while the button itself has the focus.
 * EnableAccessKeyClick takes the letter after the first '&' in the caption and installs a filter
 * object, owned by the button, that turns that key press into a click.
 */
#include "ui/widgets/AccessKey.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace fbs {

namespace {

class AccessKeyClick final : public QObject {
public:
    AccessKeyClick(QAbstractButton* button, QChar letter)
        : QObject(button)
        , button_(button)
        , key_(letter.toUpper().unicode()) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored; any other modifier, such as Ctrl or Alt, lets the press pass
        // on untouched.
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (key->key() != key_ || (mods != Qt::NoModifier && mods != Qt::ShiftModifier))
            return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
    int key_;
};

} // namespace

void EnableAccessKeyClick(QAbstractButton* button) {
    const QString text = button->text();
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    // A caption with no '&', or one ending in '&' such as "Save&", leaves the button as it was.
    if (amp < 0 || amp + 1 >= text.size())
        return;
    button->installEventFilter(new AccessKeyClick(button, text.at(amp + 1)));
}

} // namespace fbs
