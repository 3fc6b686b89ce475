#pragma once
// A SQLite file system that passes everything to the real one until told otherwise: the disk is
// full (every write fails as a full disk does), the disk is busy (a sync of the log waits until
// let go) or slow (every sync takes a while), or the process dies at a chosen moment of the
// write-ahead log (as a kill or a crash ends a game). Installed as the default for one scope.
// The benchmarks use it for a slow disk too.
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string_view>
#include <thread>

namespace furrow::test {

class FaultyDiskVfs {
  public:
    FaultyDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "furrow-full-disk";
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        self() = nullptr;
    }
    FaultyDiskVfs(const FaultyDiskVfs&) = delete;
    FaultyDiskVfs& operator=(const FaultyDiskVfs&) = delete;

    void SetFull(bool full) { full_ = full; }
    /// The process exits with `kDiedStatus` once `n` more writes to a write-ahead log have been
    /// made (the n-th reaches the file first).
    void DieAfterLogWrites(int n) { writesLeft_ = n; }
    /// The process exits with `kDiedStatus` once `n` more syncs of a write-ahead log have
    /// returned, that is right after the n-th commit from now is durable.
    void DieAfterLogSyncs(int n) { syncsLeft_ = n; }
    static constexpr int kDiedStatus = 77;
    /// While held, a sync of a write-ahead log waits (the disk is busy) until let go.
    void HoldSyncs(bool hold) {
        std::lock_guard lock(mutex_);
        held_ = hold;
        changed_.notify_all();
    }
    /// Every sync of any file takes at least `delay` (a busy or slow disk).
    void SetSyncDelay(std::chrono::microseconds delay) { syncDelay_ = delay; }
    /// Waits until a sync is waiting for the hold.
    void AwaitHeldSync() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return syncsWaiting_ > 0; });
    }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // follows this struct in the same allocation
        bool log;            // a write-ahead log
    };
    static bool IsLog(sqlite3_file* f) { return reinterpret_cast<File*>(f)->log; }
    static void CountDown(std::atomic<int>& left) {
        if (left > 0 && --left == 0) _exit(kDiedStatus);
    }
    static FaultyDiskVfs*& self() {
        static FaultyDiskVfs* s = nullptr;
        return s;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* handle, int mode, int* out) {
        File* file = reinterpret_cast<File*>(handle);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        file->log = name && std::string_view(name).ends_with("-wal");
        int rc = self()->real_->xOpen(self()->real_, name, file->real, mode, out);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            handle->pMethods = nullptr;
            return rc;
        }
        static sqlite3_io_methods methods;
        methods = *file->real->pMethods;
        methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), p, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            if (self()->full_) return SQLITE_FULL;
            int written = Real(f)->pMethods->xWrite(Real(f), p, n, at);
            if (IsLog(f)) CountDown(self()->writesLeft_);
            return written;
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            if (IsLog(f)) self()->WaitWhileHeld();
            if (self()->syncDelay_.count() > 0) std::this_thread::sleep_for(self()->syncDelay_);
            int synced = Real(f)->pMethods->xSync(Real(f), flags);
            if (IsLog(f)) CountDown(self()->syncsLeft_);
            return synced;
        };
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) {
            return Real(f)->pMethods->xFileSize(Real(f), n);
        };
        methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        methods.xUnlock = [](sqlite3_file* f, int l) {
            return Real(f)->pMethods->xUnlock(Real(f), l);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // Memory-mapped and shared-memory access stay off, so every write passes xWrite.
        methods.iVersion = 1;
        handle->pMethods = &methods;
        return SQLITE_OK;
    }

    void WaitWhileHeld() {
        std::unique_lock lock(mutex_);
        ++syncsWaiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        --syncsWaiting_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    std::chrono::microseconds syncDelay_{0};
    int syncsWaiting_ = 0;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    // Set by the test, read by the saved game's writer thread.
    std::atomic<bool> full_{false};
    std::atomic<int> writesLeft_{0}, syncsLeft_{0};
};

}  // namespace furrow::test
