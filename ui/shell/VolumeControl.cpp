/*
 * Starts a volume-control program from a list of candidate command lines and reports a failed
 * start in a message. On success it moves the main window into a square in the screen's
 * bottom-right corner.
 */
#include "ui/shell/VolumeControl.h"

#include "platform/Program.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/widgets/Screen.h"
#include "ui/widgets/TwipsRect.h"

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <map>

namespace fbs {

namespace {

constexpr int CornerMargin = 300;

// Codes without an entry read "Unknown error."
QString describeStartResult(int result) {
    static const std::map<int, QString> descriptions{
        {0, QStringLiteral("Out of memory.")},
        {2, QStringLiteral("A necessary file was not found.")},
        {3, QStringLiteral("Path not found.")},
        {5, QStringLiteral("Attempt to dynamically link to task.")},
        {6, QStringLiteral("Library requires separate data segments for each task.")},
        {10, QStringLiteral("Incorrect system version.")},
        {11, QStringLiteral("Not a program file of this system.")},
        {12, QStringLiteral("OS/2 application.")},
        {13, QStringLiteral("DOS 4.0 application.")},
        {14, QStringLiteral("Unknown program file type.")},
        {15, QStringLiteral("Attempt to load a program file created for an earlier") +
                 QStringLiteral(" version of the system.")},
        {16, QStringLiteral("Attempt to load a second program file containing multiple,") +
                 QStringLiteral(" writeable data segments.")},
        {17, QStringLiteral("Attempt to load a second instance linked to a") +
                 QStringLiteral(" nonsharable DLL.")},
        {18, QStringLiteral("Attempt to load a protected mode-only application in") +
                 QStringLiteral(" real mode.")},
    };
    const auto found = descriptions.find(result);
    return found == descriptions.end() ? QStringLiteral("Unknown error.") : found->second;
}

} // namespace

ProgramStart StartFirstFound(const QStringList& candidates) {
    // Skips blank lines and those whose program is not on the search path. The first program found
    // is started, and if that start fails the later candidates are not tried.
    for (const QString& commandLine : candidates) {
        QStringList arguments = QProcess::splitCommand(commandLine);
        if (arguments.isEmpty())
            continue;
        const QString program = QStandardPaths::findExecutable(arguments.takeFirst());
        if (program.isEmpty())
            continue;
        if (QProcess::startDetached(program, arguments))
            return {commandLine, std::nullopt};
        return {commandLine, kProgramNotFound};
    }
    // When nothing is found, the first candidate's line is reported, or an empty one when the list
    // is empty.
    return {candidates.value(0), kProgramNotFound};
}

bool CheckProgramStart(const ProgramStart& start) {
    if (start.started())
        return true;
    const int result = *start.failure;
    // A space where a minus sign would go keeps the text after the colon alike: " 5" or "-5".
    const QString number =
        result >= 0 ? QStringLiteral(" %1").arg(result) : QString::number(result);
    // The default pointer returns before the message appears.
    RestoreDefaultPointer();
    showMessage(QStringLiteral("Error running command line:\n\n") + start.commandLine +
                    QStringLiteral("\n\nCould not start the program :") + number +
                    QStringLiteral(" - ") + describeStartResult(result),
                MessageIcon::Warning, ProgramTitle);
    return false;
}

void OpenVolumeControl(QWidget* mainWindow, const ProgramStarter& start) {
    const ProgramStart started = start(VolumeControlPrograms);
    // Any failure, even of a program that was found, ends here after both messages, leaving the
    // main window where it was.
    if (!CheckProgramStart(started)) {
        showMessage(QStringLiteral("Please install the PulseAudio Volume Control (pavucontrol)") +
                        QStringLiteral(" from your distribution's packages, for example with:") +
                        QStringLiteral("\n\nsudo apt install pavucontrol"),
                    MessageIcon::Information, ProgramTitle);
        return;
    }
    const QSize screen = ScreenSizeTwips();
    const int side = screen.width() / 2;
    // Leaving the maximized or minimized state first lets the new geometry take effect.
    mainWindow->setWindowState(Qt::WindowNoState);
    // On a 19200 × 10800-twip screen: side 9600, left 19200 − 9900 = 9300, top 10800 − 9900 = 900.
    mainWindow->setGeometry(twipsRect(screen.width() - (side + CornerMargin),
                                      screen.height() - (side + CornerMargin), side, side));
}

} // namespace fbs
