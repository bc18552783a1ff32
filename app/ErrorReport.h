#pragma once

#include "platform/RuntimeError.h"

#include <QString>

namespace fbs {

// The common error report: the caller's own lines (may be empty), then the failure's number
// and description, captioned with the program title. Returns the button chosen.
int ReportError(const QString& message, int style, const RuntimeError& failure);

// The report's text alone, for callers that need to show it elsewhere.
QString ErrorReportText(const QString& message, const RuntimeError& failure);

} // namespace fbs
