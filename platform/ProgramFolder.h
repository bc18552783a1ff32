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

// The folder the open and save dialogs start in: the most recent one while it exists, else the
// program's folder while the program may write there, else (an installed program) the user's
// documents folder, or home when there is none.
QString DialogStartFolder(const QString& recent, const QString& programPath);

} // namespace fbs
