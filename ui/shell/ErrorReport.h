#pragma once

#include "platform/ErrorReportText.h"

#include <QString>

namespace fbs {

// The common error report: the caller's own lines (may be empty), then the failure's number
// and description, captioned with the program title. Returns the button chosen.
int ReportError(const QString& message, int style, const RuntimeError& failure);

} // namespace fbs
