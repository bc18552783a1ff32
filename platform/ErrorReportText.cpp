#include "platform/ErrorReportText.h"

namespace fbs {

namespace {

// Non-negative numbers are written with a leading blank, as the classic Str$ did.
QString numberText(int number) {
    return number >= 0 ? QStringLiteral(" %1").arg(number) : QString::number(number);
}

} // namespace

QString ErrorReportText(const QString& message, const RuntimeError& failure) {
    QString text = message;
    if (!text.isEmpty())
        text += QStringLiteral("\n\n");
    return text + QStringLiteral("Visual Basic error :") + numberText(failure.number) +
           QStringLiteral(" - ") + QString::fromStdString(failure.description);
}

} // namespace fbs
