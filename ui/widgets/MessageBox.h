#pragma once

#include <QString>

namespace fbs {

// Message boxes take a style number: buttons in the low digits plus an icon (16 critical,
// 32 question, 48 exclamation, 64 information), so that every message's buttons and icon are
// one value that callers pass on and tests check as a number.
namespace msg {
enum Style : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
};
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
} // namespace msg

struct MessageRequest {
    QString text;
    int style = 0;
    QString caption;
};

// Whoever answers message boxes: the real dialogs, or a scripted responder in tests.
class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    virtual int answer(const MessageRequest& request) = 0;
};

// Shows a message and returns the button the user chose (a msg::Answer).
int ShowMessage(const QString& text, int style, const QString& caption);

// Replaces who answers messages; nullptr restores the real dialogs. Returns the previous one.
MessageResponder* SetMessageResponder(MessageResponder* responder);

} // namespace fbs
