#pragma once

#include "platform/ErrorReportText.h"
#include "ui/widgets/MessageBox.h"

#include <QString>

namespace fbs {

// The common error report: the caller's own lines (may be empty), then the failure's number
// and description, captioned with the program title. Returns the button chosen.
MessageAnswer ReportError(const QString& message, MessageStyle style, const RuntimeError& failure);

} // namespace fbs
