#pragma once

#include <QString>

namespace fbs {

// What a message box shows beside its text, and the buttons it offers.
enum class MessageIcon { None, Critical, Question, Warning, Information };
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// The button the user chose.
enum class MessageAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// A message's icon and buttons together, written `MessageIcon::Warning + MessageButtons::YesNo`;
// an icon alone offers OK, buttons alone show no icon.
struct MessageStyle {
    constexpr MessageStyle(MessageIcon shownIcon = MessageIcon::None,
                           MessageButtons offered = MessageButtons::Ok)
        : icon(shownIcon)
        , buttons(offered) {}
    constexpr MessageStyle(MessageButtons offered)
        : buttons(offered) {}

    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;

    bool operator==(const MessageStyle&) const = default;
};

constexpr MessageStyle operator+(MessageIcon icon, MessageButtons buttons) {
    return {icon, buttons};
}

struct MessageRequest {
    QString text;
    MessageStyle style;
    QString caption;
};

// Whoever answers message boxes: the real dialogs, or a scripted responder in tests.
class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual MessageAnswer answer(const MessageRequest& request) = 0;
};

// Shows a message and returns the button the user chose.
MessageAnswer showMessage(const QString& text, MessageStyle style, const QString& caption);

// The answer of someone who says no to every question and acknowledges everything else.
MessageAnswer declined(MessageButtons buttons);

// Replaces who answers messages; nullptr restores the real dialogs. Returns the previous one.
MessageResponder* setMessageResponder(MessageResponder* responder);

} // namespace fbs
