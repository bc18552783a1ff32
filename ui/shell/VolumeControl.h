#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace fbs {

// Starting the desktop's volume control. Results are program-start codes: 32 and above is
// success, 2 means the program was not found.
struct ProgramStart {
    QString commandLine;
    int result = 0;
};

// The volume controls tried, in order, as command lines; the first whose program is on the
// PATH is started detached. pavucontrol first: it is what the package recommends.
inline const QStringList VolumeControlPrograms{
    QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt"),
    QStringLiteral("pwvucontrol"), QStringLiteral("gnome-control-center sound"),
    QStringLiteral("kmix"),        QStringLiteral("mate-volume-control"),
    QStringLiteral("xfce4-mixer")};

// Starts the first command line whose program is on the PATH, detached; tests pass their own
// starter.
using ProgramStarter = std::function<ProgramStart(const QStringList& candidates)>;
ProgramStart StartFirstFound(const QStringList& candidates);

// True on success; otherwise shows the "Error running command line:" message and says false.
bool CheckProgramStart(const QString& commandLine, int result);

// The Tools command and the viewer's volume button: starts the volume control and makes room
// for it by moving the main window to the bottom-right quarter of the screen.
void OpenVolumeControl(QWidget* mainWindow, const ProgramStarter& start = StartFirstFound);

} // namespace fbs
