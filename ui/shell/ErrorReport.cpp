#include "ui/shell/ErrorReport.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"

namespace fbs {

MessageAnswer ReportError(const QString& message, MessageStyle style, const RuntimeError& failure) {
    // A drive that is not ready offers Retry and Cancel; both just close the report.
    if (failure.number == errors::diskNotReady().number)
        style.buttons = MessageButtons::RetryCancel;
    RestoreDefaultPointer();
    return showMessage(ErrorReportText(message, failure), style, ProgramTitle);
}

} // namespace fbs
