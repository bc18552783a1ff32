#pragma once

#include <QString>
#include <QTime>

namespace fbs {

// "h:nn AM/PM": the hour without a leading zero, two-digit minutes.
QString FormatClockTime(const QTime& time);

} // namespace fbs
