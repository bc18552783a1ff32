#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace fbs {

// Starting the desktop's volume control. Results follow the classic program-start codes:
// 32 and above is success, 2 means the program was not found.
struct ProgramStart {
    QString commandLine;
    int result = 0;
};

// The volume controls tried, in order; the first one found on the PATH is started detached.
inline const QStringList VolumeControlPrograms{
    QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt"),
    QStringLiteral("mate-volume-control"), QStringLiteral("xfce4-mixer")};

// Starts a program by name from the PATH, detached; tests pass their own starter.
using ProgramStarter = std::function<ProgramStart(const QStringList& candidates)>;
ProgramStart StartFirstFound(const QStringList& candidates);

// True on success; otherwise shows the "Error running command line:" message and says false.
bool CheckProgramStart(const QString& commandLine, int result);

// The Tools command and the viewer's volume button: starts the volume control and makes room
// for it by moving the main window to the bottom-right quarter of the screen.
void OpenVolumeControl(QWidget* mainWindow, const ProgramStarter& start = StartFirstFound);

} // namespace fbs
