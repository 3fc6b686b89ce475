#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <tuple>

namespace furrow {
namespace {

// Record locks belong to the process: a second lock from the same process would be granted, and
// closing any descriptor of the file would drop the first. So this process keeps count of its
// own lock files and never opens one it holds. A forked child is not the holder, hence the id.
std::mutex heldMutex;
std::set<std::tuple<dev_t, ino_t, pid_t>> held;

std::string InUse(const std::filesystem::path& lockFile, pid_t holder) {
    std::string error = "it is in use by another running game";
    if (holder > 0) error += " (process " + std::to_string(holder) + ")";
    return error + "; lock file '" + lockFile.string() + "'";
}

bool HeldHere(const std::filesystem::path& lockFile) {
    struct stat st {};
    if (::stat(lockFile.c_str(), &st) != 0) return false;
    std::lock_guard<std::mutex> guard(heldMutex);
    return held.count({st.st_dev, st.st_ino, ::getpid()}) != 0;
}

struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& lockFile,
                                                std::string& error) {
    if (HeldHere(lockFile)) {
        error = InUse(lockFile, ::getpid());
        return nullptr;
    }
    // Close-on-exec: a program the game starts (a browser for a web address) must not inherit
    // the lock and keep the folder blocked after the game has quit.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + lockFile.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    auto refuse = [&](std::string message) {
        error = std::move(message);
        ::close(fd);
        return nullptr;
    };
    for (int attempt = 0;; ++attempt) {
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_SETLK, &lock) == 0) break;
        const int err = errno;
        if (err != EACCES && err != EAGAIN)
            return refuse("cannot lock '" + lockFile.string() + "': " + std::strerror(err));
        struct flock probe = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK)
            return refuse(InUse(lockFile, probe.l_pid));
        // The holder let go between the two calls: try again.
        if (attempt == 3) return refuse(InUse(lockFile, 0));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        // A game from before record locks: its id cannot be known for sure.
        if (err == EWOULDBLOCK) return refuse(InUse(lockFile, 0));
        return refuse("cannot lock '" + lockFile.string() + "': " + std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse("cannot lock '" + lockFile.string() + "': " + std::strerror(errno));
    {
        std::lock_guard<std::mutex> guard(heldMutex);
        held.insert({st.st_dev, st.st_ino, ::getpid()});
    }
    // The id in the file is for people looking at the folder (and for older games' messages).
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, st.st_dev, st.st_ino));
}

FolderLock::~FolderLock() {
    ::close(fd_);
    std::lock_guard<std::mutex> guard(heldMutex);
    held.erase({device_, inode_, ::getpid()});
}

}  // namespace furrow
