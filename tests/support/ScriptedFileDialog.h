#pragma once

#include "ui/widgets/FileDialog.h"

#include <QList>
#include <deque>
#include <optional>

namespace fbs::test {

// Answers file dialogs from a script (a path, or nothing for Cancel) and records how each one
// was set up when it was shown. With the script used up, every dialog is cancelled.
class ScriptedFileDialog final : public FileDialog {
public:
    struct Shown {
        bool save = false;
        QString fileName;
        QString initDir;
        int flags = 0;
        QString filter;
        QString defaultExt;
    };

    void will(std::optional<QString> answer) { answers_.push_back(std::move(answer)); }

    bool ShowOpen() override { return answer(false); }
    bool ShowSave() override { return answer(true); }

    QList<Shown> shown;

private:
    bool answer(bool save) {
        shown.append({save, FileName, InitDir, Flags, Filter, DefaultExt});
        if (answers_.empty())
            return false;
        const std::optional<QString> next = answers_.front();
        answers_.pop_front();
        if (!next)
            return false;
        FileName = *next;
        return true;
    }

    std::deque<std::optional<QString>> answers_;
};

} // namespace fbs::test
