#pragma once

#include "core/settings/RuntimeError.h"

#include <QString>

namespace fbs {

// The text of the common error report: the caller's own lines (may be empty), then the
// failure's number and description. The windows show it in a message box (ReportError); the
// command line writes it to standard error.
QString ErrorReportText(const QString& message, const RuntimeError& failure);

} // namespace fbs
