/*
 * Wraps POSIX file calls for the settings code. errno values become numbered RuntimeErrors,
 * ReadWholeFile reads one regular file within a size limit, and ReplaceFile writes a whole new
 * file through TemporaryFile. TemporaryFile creates a hidden file beside the target, copies the
 * target's permission bits onto it, writes, syncs and closes it, then renames it over the target.
 * If a step fails before the rename, its destructor unlinks the file, and the target keeps its old
 * contents.
 */
#include "core/settings/FileIo.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fbs {

// Any errno not listed here counts as a device I/O error.
RuntimeError ErrorFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return errors::pathNotFound();
    case EACCES:
    case EPERM:
    case EROFS:
        return errors::permissionDenied();
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return errors::diskFull();
    case EISDIR:
    case EBUSY:
    case ETXTBSY:
        return errors::pathFileAccess();
    default:
        return errors::deviceIo();
    }
}

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    // Swapping hands this object's old descriptor to the right-hand temporary, whose destructor
    // closes it unless it is -1.
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now, because only the close reports some write errors (on network file systems).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

// write may take fewer bytes than asked, so the rest is written again from where it stopped; an
// interrupted call is retried.
std::optional<RuntimeError> writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t count = ::write(fd, text.data(), text.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrorFromErrno(errno);
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return std::nullopt;
}

// The new text of a file, written beside it; removed again unless it has been renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target)
        : target_(target) {
        // The counter is shared by every TemporaryFile in the process, and the process id is in
        // the name. O_EXCL refuses a name already taken, which moves on to the next number for up
        // to 100 tries; any other failure ends the loop at once.
        static std::atomic<unsigned> counter{0};
        const std::string stem =
            "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
        for (int attempt = 0; attempt < 100 && file_.get() < 0; ++attempt) {
            path_ = target;
            path_.replace_filename(stem + std::to_string(counter++) + ".tmp");
            // 0666 lets the umask decide a new file's permissions, as for any other file.
            file_ = FileDescriptor(
                ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (file_.get() < 0 && errno != EEXIST) {
                break;
            }
        }
        // errno still holds the last open's failure here; 0 means the file was created.
        openError_ = file_.get() < 0 ? errno : 0;
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // After the rename path_ names the target itself, so it is only unlinked while no rename has
    // happened, and never when nothing was created.
    ~TemporaryFile() {
        if (openError_ == 0 && !renamed_) {
            ::unlink(path_.c_str());
        }
    }

    std::optional<RuntimeError> replaceTargetWith(std::string_view bytes) {
        if (openError_ != 0) {
            return ErrorFromErrno(openError_);
        }
        keepPermissionsOfTarget();
        if (auto error = writeAll(file_.get(), bytes)) {
            return error;
        }
        // fsync comes before the rename so the new bytes are on disk before the name points at
        // them; a failing close is reported like a failing write.
        if (::fsync(file_.get()) != 0 || !file_.close()) {
            return ErrorFromErrno(errno);
        }
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            return ErrorFromErrno(errno);
        }
        renamed_ = true;
        return std::nullopt;
    }

private:
    // A file the user has made private stays private. Failing to copy the bits is no reason to
    // keep the old contents, so the result is not checked.
    void keepPermissionsOfTarget() {
        // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits. When
        // the target does not exist, the umask-based mode from open stays.
        struct stat info {};
        if (::stat(target_.c_str(), &info) == 0) {
            ::fchmod(file_.get(), info.st_mode & 07777);
        }
    }

    std::filesystem::path target_;
    std::filesystem::path path_;
    FileDescriptor file_{-1};
    int openError_ = 0;
    bool renamed_ = false;
};

} // namespace

// Only a file or folder that does not exist sets missing; other open failures are plain errors.
FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxSize) {
    // Non-blocking, so that a FIFO put in the file's place is refused below instead of hanging.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        return {{}, error == ENOENT || error == ENOTDIR, ErrorFromErrno(error)};
    }
    struct stat info {};
    // fstat on the open descriptor checks the very file that is read, not whatever the path names
    // by then.
    if (::fstat(file.get(), &info) != 0) {
        return {{}, false, ErrorFromErrno(errno)};
    }
    if (!S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > maxSize) {
        return {{}, false, errors::pathFileAccess()};
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) {
            break;
        }
        if (count < 0 && errno != EINTR) {
            return {{}, false, ErrorFromErrno(errno)};
        }
        if (count > 0) {
            text.append(buffer, static_cast<std::size_t>(count));
        }
        // The size is checked while reading too, since the file can grow after fstat.
        if (text.size() > maxSize) {
            return {{}, false, errors::pathFileAccess()};
        }
    }
    return {std::move(text), false, std::nullopt};
}

std::optional<RuntimeError> ReplaceFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary lives until the end of this statement, so after a failure it is unlinked just
    // after the error is taken.
    return TemporaryFile(path).replaceTargetWith(bytes);
}

} // namespace fbs
