#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace fbs {

// Starting the desktop's volume control: started, or the number of the reason it was not,
// which the message quotes (kProgramNotFound when no control is on the PATH).
inline constexpr int kProgramNotFound = 2;
struct ProgramStart {
    QString commandLine;
    std::optional<int> failure;

    bool started() const { return !failure; }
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

// True when it started; otherwise shows the "Error running command line:" message and says
// false.
bool CheckProgramStart(const ProgramStart& start);

// The Tools command and the viewer's volume button: starts the volume control and makes room
// for it by moving the main window to the bottom-right quarter of the screen.
void OpenVolumeControl(QWidget* mainWindow, const ProgramStarter& start = StartFirstFound);

} // namespace fbs
