#pragma once

#include <QString>
#include <QTime>

namespace fbs {

// "h:nn AM/PM": the hour without a leading zero, two-digit minutes.
QString FormatClockTime(const QTime& time);
// Milliseconds from `time` to the start of the next minute, when the shown time changes.
int MillisecondsToNextMinute(const QTime& time);

} // namespace fbs
