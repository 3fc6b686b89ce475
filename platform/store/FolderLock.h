#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace furrow {

/// An exclusive lock on a file, held for the object's lifetime, so that two games never share
/// one data folder. The operating system drops it when the process dies, even by SIGKILL, so a
/// crashed game never leaves the folder locked.
///
/// It is a record lock (the kernel tells a refused game the holder's process id, which thus comes
/// with the lock itself and is never missing or stale) together with a whole-file lock, which
/// games from before record locks take.
class FolderLock {
  public:
    /// Takes the lock on `lockFile` (created if missing) without waiting. Returns null with `error`
    /// set when another holder has it or the file cannot be opened.
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& lockFile,
                                               std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    FolderLock(int fd, dev_t device, ino_t inode) : fd_(fd), device_(device), inode_(inode) {}
    int fd_;
    dev_t device_;
    ino_t inode_;
};

}  // namespace furrow
