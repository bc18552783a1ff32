/*
 * Turns a time of day into the clock's 12-hour text and tells how long until that text next
 * changes.
 */
#include "ui/shell/Clock.h"

namespace fbs {

QString FormatClockTime(const QTime& time) {
    // 00:05 shows as 12:05 AM, 12:30 as 12:30 PM and 13:07 as 1:07 PM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

int MillisecondsToNextMinute(const QTime& time) {
    constexpr int MillisecondsPerMinute = 60 * 1000;
    return MillisecondsPerMinute - (time.second() * 1000 + time.msec());
}

} // namespace fbs
