#include "ui/shell/MidiStartUp.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"

#include <cstdio>

namespace fbs {
namespace {

const QString kLineBreaks = QStringLiteral("\n\n");

// A number with a blank where a minus sign would go, so that columns of numbers line up.
QString WithSignPlace(int number) {
    return (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
}

} // namespace

MidiStart OpenMidiOutput(Playback& playback, std::unique_ptr<MidiOut> output) {
    const int result = output->open();
    if (result == midi_result::kNoError) {
        playback.output = std::move(output);
        return MidiStart::Opened;
    }
    const std::string reason = output->errorText(result);
    RestoreDefaultPointer();
    QString text = QStringLiteral("Unable to open MIDI device.") + kLineBreaks;
    if (result == midi_result::kAllocated) {
        ShowMessage(text + QString::fromStdString(reason), msg::Critical | msg::OkOnly,
                    ProgramTitle);
        return MidiStart::EndProgram;
    }
    // The message keeps to the code; the cause goes where a user who asks can find it.
    std::fprintf(stderr, "Fretboardsmith: MIDI output: %s\n", reason.c_str());
    text += QStringLiteral("Returned code:") + WithSignPlace(result) + kLineBreaks +
            QStringLiteral("Sound cannot be enabled.");
    ShowMessage(text, msg::Exclamation | msg::OkOnly, ProgramTitle);
    return MidiStart::Silent;
}

} // namespace fbs
