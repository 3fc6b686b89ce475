#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace furrow {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& lockFile,
                                                std::string& error) {
    // Close-on-exec: a program the game starts (a browser for a web address) must not inherit
    // the lock and keep the folder blocked after the game has quit.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open the lock file '" + lockFile.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            char buf[32] = {};
            ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
            std::string holder(buf, n > 0 ? size_t(n) : 0);
            while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
                holder.pop_back();
            error = "it is in use by another running game";
            if (!holder.empty()) error += " (process " + holder + ")";
            error += "; lock file '" + lockFile.string() + "'";
        } else {
            error = "cannot lock '" + lockFile.string() + "': " + std::strerror(err);
        }
        ::close(fd);
        return nullptr;
    }
    // The holder's process id helps the player find the other game; the lock itself does not
    // depend on it.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] ssize_t n = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace furrow
