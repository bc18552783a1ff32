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
        : previous_(SetMessageResponder(this)) {}
    ~ScriptedResponder() override { SetMessageResponder(previous_); }

    void will(int answer) { answers_.push_back(answer); }

    int answer(const MessageRequest& request) override {
        shown.append(request);
        if (answers_.empty())
            return firstButtonAnswer(request.style);
        const int next = answers_.front();
        answers_.pop_front();
        return next;
    }

    QList<MessageRequest> shown;

private:
    static int firstButtonAnswer(int style) {
        switch (style & 0x0F) {
        case msg::AbortRetryIgnore:
            return msg::Abort;
        case msg::YesNoCancel:
        case msg::YesNo:
            return msg::Yes;
        case msg::RetryCancel:
            return msg::Retry;
        default:
            return msg::Ok;
        }
    }

    MessageResponder* previous_;
    std::deque<int> answers_;
};

} // namespace fbs::test
