#pragma once

#include <QString>

namespace fbs {

// Folder of the executable, always ending in "/".
QString ProgramPath();

// Where a data file of the program is found: beside the executable first (a build tree or
// a portable copy), then the installed data folder. Returns the first folder (ending in "/")
// that holds every named file, or the executable's folder when none does.
QString DataFolderFor(const QStringList& fileNames);

// FS.INI beside the executable when that folder is writable, else in the user's
// configuration folder, so that an installed program keeps its settings.
QString SettingsFilePath();

// The same rule, with its inputs spelt out, for tests.
QString SettingsFilePath(const QString& programPath, const QString& configFolder);

} // namespace fbs
