#include "platform/ErrorReportText.h"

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

} // namespace fbs
