/*
 * Places the lock file in the runtime folder, or the temporary folder when Qt reports none, and
 * tries to take it once.
 */
#include "platform/InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

namespace fbs {
namespace {

QString defaultLockPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/fretboardsmith.lock");
}

} // namespace

InstanceLock::InstanceLock(const QString& lockPath)
    : lock_(std::make_unique<QLockFile>(lockPath.isEmpty() ? defaultLockPath() : lockPath)) {}

bool InstanceLock::acquire() {
    // A timeout of 0 fails at once when another copy holds the lock.
    return lock_->tryLock(0);
}

} // namespace fbs
