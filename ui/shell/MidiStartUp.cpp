#include "ui/shell/MidiStartUp.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"

#include <QCoreApplication>
#include <cstdio>

namespace fbs {
namespace {

const QString kLineBreaks = QStringLiteral("\n\n");

// A number with a blank where a minus sign would go, so that columns of numbers line up.
QString WithSignPlace(int number) {
    return (number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(number);
}

// The message keeps to the code; the cause goes where a user who asks can find it.
void ShowSoundDisabled(int result, const std::string& reason) {
    std::fprintf(stderr, "Fretboardsmith: MIDI output: %s\n", reason.c_str());
    showMessage(QStringLiteral("Unable to open MIDI device.") + kLineBreaks +
                    QStringLiteral("Returned code:") + WithSignPlace(result) + kLineBreaks +
                    QStringLiteral("Sound cannot be enabled."),
                MessageIcon::Warning + MessageButtons::Ok, ProgramTitle);
}

} // namespace

MidiStart OpenMidiOutput(Playback& playback, std::unique_ptr<MidiOut> output) {
    const int result = output->open();
    if (result == midi_result::kNoError) {
        // A soundfont that fails to load once the windows are up is reported then, in the
        // words it would have had at start-up.
        output->setLateFailureHandler([](int late, const std::string& reason) {
            if (QCoreApplication* application = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    application, [late, reason] { ShowSoundDisabled(late, reason); },
                    Qt::QueuedConnection);
            }
        });
        playback.output = std::move(output);
        return MidiStart::Opened;
    }
    const std::string reason = output->errorText(result);
    RestoreDefaultPointer();
    if (result == midi_result::kAllocated) {
        showMessage(QStringLiteral("Unable to open MIDI device.") + kLineBreaks +
                        QString::fromStdString(reason),
                    MessageIcon::Critical + MessageButtons::Ok, ProgramTitle);
        return MidiStart::EndProgram;
    }
    ShowSoundDisabled(result, reason);
    return MidiStart::Silent;
}

} // namespace fbs
