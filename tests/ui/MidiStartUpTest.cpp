/*
 * Checks what OpenMidiOutput does with each result that a recorded MIDI output returns when it is
 * opened. A zero result keeps the output in the playback and shows no message. Each of the other
 * results tried here drops the output and shows exactly one message, whose text, icon and outcome
 * depend on the result. The ScriptedResponder made in each case collects the messages that would
 * be shown.
 */
#include "ui/shell/MidiStartUp.h"

#include "tests/support/RecordingMidiOut.h"
#include "tests/support/ScriptedResponder.h"

#include <gtest/gtest.h>

namespace fbs::test {
namespace {

// One open result and what should follow from it; the style is left empty where no message is
// expected.
struct StartCase {
    int openResult;
    MidiStart start;
    QString text; // empty: no message
    MessageStyle style;
};

TEST(MidiStartUp, EachOpenResultGivesItsMessageAndOutcome) {
    // The expected texts keep a sign slot before the code: 6 and 1 get a space after the colon,
    // while -1 puts its minus sign there.
    const StartCase cases[] = {
        {0, MidiStart::Opened, "", {}},
        {4, MidiStart::EndProgram, "Unable to open MIDI device.\n\nrecorded failure 4",
         MessageIcon::Critical},
        {6, MidiStart::Silent,
         "Unable to open MIDI device.\n\nReturned code: 6\n\nSound cannot be enabled.",
         MessageIcon::Warning},
        {1, MidiStart::Silent,
         "Unable to open MIDI device.\n\nReturned code: 1\n\nSound cannot be enabled.",
         MessageIcon::Warning},
        {-1, MidiStart::Silent,
         "Unable to open MIDI device.\n\nReturned code:-1\n\nSound cannot be enabled.",
         MessageIcon::Warning},
    };
    // Each case gets its own responder and playback, so no message or output can carry over from
    // an earlier case.
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.openResult);
        ScriptedResponder messages;
        Playback playback;
        EXPECT_EQ(OpenMidiOutput(playback,
                                 std::make_unique<RecordingMidiOut>(SteadyClock(), c.openResult)),
                  c.start);
        // Only the zero case has no text: it must keep the output and show nothing, so the message
        // checks below are skipped.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(messages.shown.isEmpty());
            ASSERT_NE(playback.output, nullptr);
            continue;
        }
        EXPECT_EQ(playback.output, nullptr) << "a failed output is not kept";
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].text, c.text);
        EXPECT_EQ(messages.shown[0].style, c.style);
        EXPECT_EQ(messages.shown[0].caption, "Fretboardsmith");
    }
}

} // namespace
} // namespace fbs::test
