/*
 * Splits paths at the last '/' and encodes them for the file system.
 */
#include "platform/PathNames.h"

#include <QFile>

namespace fbs {

QString FileTitle(const QString& path) {
    // With no '/', lastIndexOf gives -1, so mid(0) keeps the whole path.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderOf(const QString& path) {
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

std::filesystem::path nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace fbs
