/*
 * Works out which folders the program reads data from, keeps its settings in and starts its file
 * dialogs in. Each rule tries the executable's folder first, then falls back to the installed data
 * folder, the user's configuration folder or the user's documents. Paths built here pass through
 * withSlash, so a file name can be appended straight away. The exception is DialogStartFolder,
 * which hands back recent or programPath exactly as given.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace fbs {
namespace {

// Appends a slash only when one is missing, so "a" and "a/" both give "a/", and an empty string
// becomes "/".
QString withSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// cleanPath folds the "/..", so an executable in /usr/bin gives /usr/share/fretboardsmith/.
QString installedDataFolder() {
    return withSlash(QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                     QStringLiteral("/../share/fretboardsmith")));
}

// The folder must already end in a slash, since each name is appended directly; an empty list is
// held by any folder.
bool holdsAll(const QString& folder, const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        if (!QFileInfo::exists(folder + name))
            return false;
    }
    return true;
}

// A path that does not exist is neither a directory nor writable, so it gives false.
bool writableFolder(const QString& path) {
    const QFileInfo folder(path);
    return folder.isDir() && folder.isWritable();
}

// Falls back to home when the documents location is unknown or does not exist on disk.
QString userDocumentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return withSlash(!documents.isEmpty() && QDir(documents).exists() ? documents
                                                                      : QDir::homePath());
}

} // namespace

QString ProgramPath() {
    return withSlash(QCoreApplication::applicationDirPath());
}

QString DataFolderFor(const QStringList& fileNames) {
    // The executable's folder is tried first, so a build tree or portable copy wins over an
    // installed one.
    for (const QString& folder : {ProgramPath(), installedDataFolder()}) {
        if (holdsAll(folder, fileNames))
            return folder;
    }
    // When no folder holds every file, the executable's folder is still returned rather than an
    // empty string.
    return ProgramPath();
}

QString SettingsFilePath(const QString& programPath, const QString& configFolder) {
    // programPath may lack its trailing slash; withSlash supplies it before the file name, e.g.
    // "/opt/fs" gives "/opt/fs/FS.INI".
    if (writableFolder(programPath))
        return withSlash(programPath) + QStringLiteral("FS.INI");
    return withSlash(configFolder) + QStringLiteral("fretboardsmith/FS.INI");
}

QString SettingsFilePath() {
    return SettingsFilePath(
        ProgramPath(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QString DialogStartFolder(const QString& recent, const QString& programPath) {
    // The program's own folder is where a first run starts; an installed program cannot save
    // there.
    if (!recent.isEmpty() && recent != programPath && QDir(recent).exists())
        return recent;
    // Neither returned folder gets a slash added here: programPath comes back as given, and only
    // the documents fallback is normalised.
    return writableFolder(programPath) ? programPath : userDocumentsFolder();
}

} // namespace fbs
