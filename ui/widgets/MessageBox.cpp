/*
 * Routes every message box through one replaceable responder. showMessage passes the text, style
 * and caption to the current responder. By default that is a DialogResponder, which shows a
 * QMessageBox with the style's icon and buttons and maps the clicked standard button back to a
 * MessageAnswer. setMessageResponder swaps the responder, for example for a scripted one.
 */
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fbs {
namespace {

// MessageIcon::None, and any value not listed, shows no icon.
QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    MessageAnswer answer;
};

// The first pair of each list becomes the default button; plain Ok, and any value not listed,
// offers OK alone.
QList<ButtonChoice> buttonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case MessageButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MessageAnswer::Abort},
                {QMessageBox::Retry, MessageAnswer::Retry},
                {QMessageBox::Ignore, MessageAnswer::Ignore}};
    case MessageButtons::YesNoCancel:
        return {{QMessageBox::Yes, MessageAnswer::Yes},
                {QMessageBox::No, MessageAnswer::No},
                {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case MessageButtons::YesNo:
        return {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
    case MessageButtons::RetryCancel:
        return {{QMessageBox::Retry, MessageAnswer::Retry},
                {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case MessageButtons::Ok:
        break;
    }
    return {{QMessageBox::Ok, MessageAnswer::Ok}};
}

class DialogResponder final : public MessageResponder {
public:
    MessageAnswer answer(const MessageRequest& request) override {
        QMessageBox box(iconOf(request.style.icon), request.caption, request.text,
                        QMessageBox::NoButton, QApplication::activeWindow());
        const auto choices = buttonsOf(request.style.buttons);
        for (const auto& choice : choices)
            box.addButton(choice.button);
        // Enter picks the first button: Ok, Abort, Yes or Retry; for YesNo, Enter answers Yes.
        box.setDefaultButton(choices.front().button);
        box.exec();
        // A box closed without a click yields a button that matches none offered, so the loop
        // below falls through.
        const auto chosen = box.standardButton(box.clickedButton());
        for (const auto& choice : choices) {
            if (choice.button == chosen)
                return choice.answer;
        }
        // Closed with Escape or the close box: the answer is Cancel when the box offers it,
        // otherwise its only button, so that closing never means Yes.
        return choices.size() == 1 ? choices.front().answer : MessageAnswer::Cancel;
    }
};

// The dialog responder lives as long as the program, and a nullptr given to setMessageResponder
// falls back to it, so current is never null.
DialogResponder dialogs;
MessageResponder* current = &dialogs;

} // namespace

MessageAnswer showMessage(const QString& text, MessageStyle style, const QString& caption) {
    return current->answer({text, style, caption});
}

// For example, YesNoCancel gives No, and OkCancel or RetryCancel gives Ok.
MessageAnswer declined(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel
               ? MessageAnswer::No
               : MessageAnswer::Ok;
}

MessageResponder* setMessageResponder(MessageResponder* responder) {
    MessageResponder* previous = current;
    current = responder ? responder : &dialogs;
    return previous;
}

} // namespace fbs
