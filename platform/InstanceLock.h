#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace fbs {

// One running copy per user: a lock file in the user's runtime folder. A lock left by a
// copy that was killed is cleared by QLockFile itself.
class InstanceLock {
public:
    // lockPath empty: the standard place in the runtime folder.
    explicit InstanceLock(const QString& lockPath = {});
    bool acquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace fbs
