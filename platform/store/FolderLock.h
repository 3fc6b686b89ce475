#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace furrow {

/// An exclusive advisory lock on a file, held for the object's lifetime, so that two games never
/// share one data folder. The operating system drops it when the process dies, even by SIGKILL,
/// so a crashed game never leaves the folder locked.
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
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace furrow
