#pragma once

#include <QString>
#include <filesystem>

namespace fbs {

// The part of a path after the last separator (all of it when there is none).
QString FileTitle(const QString& path);
// The part of a path up to and including the last separator (empty when there is none).
QString FolderOf(const QString& path);
// The path as the file system spells it, for the file functions of core.
std::filesystem::path nativePath(const QString& path);

} // namespace fbs
