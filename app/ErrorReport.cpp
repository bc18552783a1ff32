#include "app/ErrorReport.h"

#include "app/Program.h"
#include "platform/MessageBox.h"
#include "platform/Pointer.h"

namespace fbs {

namespace {

// Non-negative numbers are written with a leading blank, where a minus sign would stand.
QString numberText(int number) {
    return number >= 0 ? QStringLiteral(" %1").arg(number) : QString::number(number);
}

} // namespace

QString ErrorReportText(const QString& message, const RuntimeError& failure) {
    QString text = message;
    if (!text.isEmpty())
        text += QStringLiteral("\n\n");
    return text + QStringLiteral("Error :") + numberText(failure.number) + QStringLiteral(" - ") +
           QString::fromStdString(failure.description);
}

int ReportError(const QString& message, int style, const RuntimeError& failure) {
    // A drive that is not ready offers Retry and Cancel; both just close the report.
    if (failure.number == errors::diskNotReady().number)
        style += msg::RetryCancel;
    RestoreDefaultPointer();
    return ShowMessage(ErrorReportText(message, failure), style, ProgramTitle);
}

} // namespace fbs
