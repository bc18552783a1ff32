#pragma once

// Permission failures (a read-only folder, a file nobody may write) cannot be staged for root,
// whom permissions do not bind, and CI runs the tests as root. RunWithoutRoot runs such a case
// in a forked child that has given up root for nobody:nogroup, so the refusal is real there too.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fbs::test {

struct UnprivilegedUser {
    uid_t uid = 0;
    gid_t gid = 0;
};

// nobody with Debian's nogroup, or the group of the same name elsewhere.
inline bool FindUnprivilegedUser(UnprivilegedUser& user) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        return false;
    const group* nogroup = ::getgrnam("nogroup");
    user = {nobody->pw_uid, nogroup != nullptr ? nogroup->gr_gid : nobody->pw_gid};
    return true;
}

// Hands `folder` and everything in it to `user`, so the child can stage its case there.
inline bool GiveTo(const std::filesystem::path& folder, const UnprivilegedUser& user) {
    if (::chown(folder.c_str(), user.uid, user.gid) != 0)
        return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0)
            return false;
    }
    return true;
}

// Runs `body` as an ordinary user: in this process when it is not root, else in a child that
// owns `folder` and has dropped root; gtest reports the child's failures as it meets them, and
// the parent fails when the child did.
inline void RunWithoutRoot(const std::filesystem::path& folder, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    UnprivilegedUser user;
    ASSERT_TRUE(FindUnprivilegedUser(user)) << "no user 'nobody' to run the case as";
    ASSERT_TRUE(GiveTo(folder, user)) << "cannot hand " << folder << " to nobody";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1) << "fork failed";
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(user.gid) == 0 &&
                             ::setuid(user.uid) == 0 && ::geteuid() != 0;
        if (dropped)
            body();
        else
            ADD_FAILURE() << "the child could not give up root";
        std::fflush(nullptr);
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the case failed as nobody (its failures are printed above), status " << status;
}

} // namespace fbs::test
