/*
 * Stands in for message boxes in tests: it installs itself as the message responder for its
 * lifetime, records every request, and hands back queued answers in order. Once the queue is
 * empty, it falls back to the first button of the box.
 */
#pragma once

#include "ui/widgets/MessageBox.h"

#include <QList>
#include <deque>

namespace fbs::test {

// Answers message boxes from a script and records every one shown. Installed for its
// lifetime; unanswered questions get the first button's answer.
class ScriptedResponder final : public MessageResponder {
public:
    ScriptedResponder()
        : previous_(setMessageResponder(this)) {}
    // Puts back whichever responder was installed before, so responders nested in one scope must
    // end in the reverse order they began.
    ~ScriptedResponder() override { setMessageResponder(previous_); }

    void will(MessageAnswer answer) { answers_.push_back(answer); }

    MessageAnswer answer(const MessageRequest& request) override {
        shown.append(request);
        if (answers_.empty())
            return firstButtonAnswer(request.style.buttons);
        const MessageAnswer next = answers_.front();
        answers_.pop_front();
        return next;
    }

    QList<MessageRequest> shown;

private:
    // For example, YesNoCancel gives Yes; Ok and OkCancel reach the Ok after the switch.
    static MessageAnswer firstButtonAnswer(MessageButtons buttons) {
        switch (buttons) {
        case MessageButtons::AbortRetryIgnore:
            return MessageAnswer::Abort;
        case MessageButtons::YesNoCancel:
        case MessageButtons::YesNo:
            return MessageAnswer::Yes;
        case MessageButtons::RetryCancel:
            return MessageAnswer::Retry;
        case MessageButtons::Ok:
        case MessageButtons::OkCancel:
            break;
        }
        return MessageAnswer::Ok;
    }

    MessageResponder* previous_;
    std::deque<MessageAnswer> answers_;
};

} // namespace fbs::test
