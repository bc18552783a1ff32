#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace fbs {
namespace {

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case msg::Critical:
        return QMessageBox::Critical;
    case msg::Question:
        return QMessageBox::Question;
    case msg::Exclamation:
        return QMessageBox::Warning;
    case msg::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonChoice> buttonsOf(int style) {
    switch (style & 0x0F) {
    case msg::OkCancel:
        return {{QMessageBox::Ok, msg::Ok}, {QMessageBox::Cancel, msg::Cancel}};
    case msg::AbortRetryIgnore:
        return {{QMessageBox::Abort, msg::Abort},
                {QMessageBox::Retry, msg::Retry},
                {QMessageBox::Ignore, msg::Ignore}};
    case msg::YesNoCancel:
        return {{QMessageBox::Yes, msg::Yes},
                {QMessageBox::No, msg::No},
                {QMessageBox::Cancel, msg::Cancel}};
    case msg::YesNo:
        return {{QMessageBox::Yes, msg::Yes}, {QMessageBox::No, msg::No}};
    case msg::RetryCancel:
        return {{QMessageBox::Retry, msg::Retry}, {QMessageBox::Cancel, msg::Cancel}};
    default:
        return {{QMessageBox::Ok, msg::Ok}};
    }
}

class DialogResponder final : public MessageResponder {
public:
    int answer(const MessageRequest& request) override {
        QMessageBox box(iconOf(request.style), request.caption, request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        const auto choices = buttonsOf(request.style);
        for (const auto& choice : choices)
            box.addButton(choice.button);
        box.setDefaultButton(choices.front().button);
        box.exec();
        const auto chosen = box.standardButton(box.clickedButton());
        for (const auto& choice : choices) {
            if (choice.button == chosen)
                return choice.answer;
        }
        // Closed with Escape or the close box: the answer is Cancel when the box offers it,
        // otherwise its only button, so that closing never means Yes.
        return choices.size() == 1 ? choices.front().answer : msg::Cancel;
    }
};

DialogResponder dialogs;
MessageResponder* current = &dialogs;

} // namespace

int ShowMessage(const QString& text, int style, const QString& caption) {
    return current->answer({text, style, caption});
}

MessageResponder* SetMessageResponder(MessageResponder* responder) {
    MessageResponder* previous = current;
    current = responder ? responder : &dialogs;
    return previous;
}

} // namespace fbs
