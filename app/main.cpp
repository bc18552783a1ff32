#include "app/AppState.h"
#include "app/Export.h"
#include "app/Program.h"
#include "app/ProgramMain.h"
#include "app/frmMain.h"
#include "platform/ProgramFolder.h"
#include "platform/WavePlayerPulse.h"
#include "sound/SoundEffects.h"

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
    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    state.midiOptions = fbs::TakeMidiOutOptions(arguments);
    if (!arguments.empty())
        state.commandLineFile = QString::fromStdString(arguments.front());

    fbs::PulseWavePlayer sounds(fbs::ProgramTitle.toStdString());
    const std::filesystem::path media = (state.dataFolder + QStringLiteral("media/")).toStdString();
    state.playWaveFile = [&](const QString& fileName) {
        fbs::PlayWaveFile(sounds, media, fileName.toStdString());
    };

    const auto mainWindow = fbs::ProgramMain(state);
    if (!mainWindow)
        return 1;
    return QApplication::exec();
}
