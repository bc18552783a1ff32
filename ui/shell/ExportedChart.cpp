/*
 * Reads a chord chart for the command-line export by running the program's own command-line
 * opening on a throwaway context, main window and chord list, while message boxes are written to
 * standard error.
 */
#include "ui/shell/ExportedChart.h"

#include "ui/shell/Documents.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/PrintWindow.h"

#include <QWidget>
#include <cstdio>

namespace fbs {

namespace {

void writeError(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

// Message boxes become lines on standard error: an export has no window to show them in.
class StandardErrorMessages final : public MessageResponder {
public:
    // The object is the message responder for as long as it lives and puts the previous one back
    // when it is destroyed.
    StandardErrorMessages()
        : previous_(SetMessageResponder(this)) {}
    ~StandardErrorMessages() override { SetMessageResponder(previous_); }
    StandardErrorMessages(const StandardErrorMessages&) = delete;
    StandardErrorMessages& operator=(const StandardErrorMessages&) = delete;

    int answer(const MessageRequest& request) override {
        writeError(request.text);
        // Every message is answered Ok, so no question waits for a user.
        return msg::Ok;
    }

private:
    MessageResponder* previous_;
};

} // namespace

std::optional<std::vector<std::string>> ReadChartToExport(const QString& path) {
    const StandardErrorMessages messages;
    ProgramContext context;
    QWidget mainWindow;
    ChordList chordList(context);
    Documents documents(context, mainWindow, chordList);
    context.document.commandLineFile = path;
    documents.OpenCommandLineFile();
    // A name other than `path` means the chart could not be opened, because a failed read leaves
    // the document Untitled.
    if (context.document.fileName != path)
        return std::nullopt;
    if (chordList.chart().Entries().empty()) {
        writeError(NoChordsToPrint);
        return std::nullopt;
    }
    return chordList.chart().Entries();
}

} // namespace fbs
