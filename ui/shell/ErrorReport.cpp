#include "ui/shell/ErrorReport.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"

namespace fbs {

int ReportError(const QString& message, int style, const RuntimeError& failure) {
    // A drive that is not ready offers Retry and Cancel; both just close the report.
    if (failure.number == errors::diskNotReady().number)
        style += msg::RetryCancel;
    RestoreDefaultPointer();
    return ShowMessage(ErrorReportText(message, failure), style, ProgramTitle);
}

} // namespace fbs
