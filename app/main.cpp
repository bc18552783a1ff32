#include "app/AppState.h"
#include "app/Export.h"
#include "app/ProgramMain.h"
#include "app/frmMain.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char* argv[]) {
    const bool exportPdf = fbs::PreparePdfExport(argc, argv);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fretboardsmith"));
    QApplication::setApplicationDisplayName(QStringLiteral("Fretboardsmith"));
    if (exportPdf)
        return fbs::RunPdfExport(QApplication::arguments());

    fbs::AppState state;
    state.programPath = fbs::ProgramPath();
    state.dataFolder =
        fbs::DataFolderFor({QStringLiteral("CHORDS.DAT"), QStringLiteral("Index.dat")});
    state.settingsFile = fbs::SettingsFilePath();
    QDir().mkpath(QFileInfo(state.settingsFile).path());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        state.commandLineFile = arguments.at(1);

    const auto mainWindow = fbs::ProgramMain(state);
    if (!mainWindow)
        return 1;
    return QApplication::exec();
}
