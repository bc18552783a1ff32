#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fbs {
namespace {

QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString installedDataFolder() {
    return withSlash(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../share/fretboardsmith")));
}

bool holdsAll(const QString& folder, const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        if (!QFileInfo::exists(folder + name))
            return false;
    }
    return true;
}

} // namespace

QString ProgramPath() {
    return withSlash(QCoreApplication::applicationDirPath());
}

QString DataFolderFor(const QStringList& fileNames) {
    for (const QString& folder : {ProgramPath(), installedDataFolder()}) {
        if (holdsAll(folder, fileNames))
            return folder;
    }
    return ProgramPath();
}

QString SettingsFilePath(const QString& programPath, const QString& configFolder) {
    const QFileInfo folder(programPath);
    if (folder.isDir() && folder.isWritable())
        return withSlash(programPath) + QStringLiteral("FS.INI");
    return withSlash(configFolder) + QStringLiteral("fretboardsmith/FS.INI");
}

QString SettingsFilePath() {
    return SettingsFilePath(
        ProgramPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

} // namespace fbs
