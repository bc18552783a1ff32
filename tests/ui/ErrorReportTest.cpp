/*
 * Checks the shell's error report, the program's title and the clock helpers against fixed tables
 * of inputs and expected outputs. ReportError runs while a ScriptedResponder records each message
 * box instead of showing it. For each report the test checks the text built from the caller's
 * lines plus the error number and description, the style actually shown, and the caption. The
 * clock cases pin the 12-hour text and the wait until the next whole minute.
 */
#include "ui/shell/ErrorReport.h"

#include "platform/Program.h"
#include "tests/support/ScriptedResponder.h"
#include "ui/shell/Clock.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

TEST(ErrorReport, AppendsNumberAndDescriptionToTheCallersLines) {
    struct Case {
        QString message;
        RuntimeError failure;
        MessageStyle style;
        QString text;
        MessageStyle shownStyle;
    };
    // An empty caller's message gives the error line alone, with no blank lines before it. A
    // disk-not-ready failure gains Retry and Cancel on top of the caller's style. The expected
    // text for -5 has no space after the colon, where 53, 62 and 71 have one.
    const Case cases[] = {
        {QStringLiteral("Error reading:\n\n/tmp/a.gcc"), errors::inputPastEnd(),
         MessageIcon::Critical,
         QStringLiteral("Error reading:\n\n/tmp/a.gcc\n\nError : 62 - Input past end "
                        "of file"),
         MessageIcon::Critical},
        {QString(), errors::fileNotFound(), MessageIcon::Warning,
         QStringLiteral("Error : 53 - File not found"), MessageIcon::Warning},
        // A drive that is not ready offers Retry and Cancel.
        {QStringLiteral("x"), errors::diskNotReady(), MessageIcon::Critical,
         QStringLiteral("x\n\nError : 71 - Disk not ready"),
         MessageIcon::Critical + MessageButtons::RetryCancel},
        {QString(), RuntimeError{-5, "Odd"}, MessageIcon::Critical,
         QStringLiteral("Error :-5 - Odd"), MessageIcon::Critical},
    };
    for (const Case& c : cases) {
        // A fresh responder for each case, so that shown holds only the boxes of this report and
        // the size check proves exactly one box per call.
        test::ScriptedResponder responder;
        ReportError(c.message, c.style, c.failure);
        ASSERT_EQ(responder.shown.size(), 1);
        EXPECT_EQ(responder.shown[0].text, c.text);
        EXPECT_EQ(responder.shown[0].style, c.shownStyle);
        EXPECT_EQ(responder.shown[0].caption, QStringLiteral("Fretboardsmith"));
    }
}

TEST(Program, SectionNameIsTitleAndVersion) {
    EXPECT_EQ(TitleAndVersion(), QStringLiteral("Fretboardsmith 3.2"));
}

// Hour 0 is written as 12 AM and hour 12 as 12 PM, hour 13 becomes 1 PM, and minutes always take
// two digits (9:00, 1:07).
TEST(Clock, WritesHourWithoutZeroAndTwoDigitMinutes) {
    const std::pair<QTime, QString> cases[] = {
        {QTime(0, 5), QStringLiteral("12:05 AM")},   {QTime(9, 0), QStringLiteral("9:00 AM")},
        {QTime(11, 59), QStringLiteral("11:59 AM")}, {QTime(12, 0), QStringLiteral("12:00 PM")},
        {QTime(13, 7), QStringLiteral("1:07 PM")},   {QTime(23, 30), QStringLiteral("11:30 PM")},
    };
    for (const auto& [time, text] : cases)
        EXPECT_EQ(FormatClockTime(time), text) << time.toString().toStdString();
}

// A time exactly on a minute waits a whole 60000 ms rather than 0; one millisecond past leaves
// 59999; 23:59:59.999 waits 1 ms, across midnight.
TEST(Clock, WakesOnTheNextMinuteBoundary) {
    const std::pair<QTime, int> cases[] = {
        {QTime(13, 5), 60000},
        {QTime(13, 5, 0, 1), 59999},
        {QTime(13, 5, 30), 30000},
        {QTime(23, 59, 59, 999), 1},
    };
    for (const auto& [time, wait] : cases)
        EXPECT_EQ(MillisecondsToNextMinute(time), wait) << time.toString().toStdString();
}

} // namespace
} // namespace fbs
