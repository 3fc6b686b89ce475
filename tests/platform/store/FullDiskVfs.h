/*
 * Wraps SQLite's default file system so that a test can make writes fail on demand while reads,
 * locks and syncs still reach the real files. The constructor registers a copy of the default with
 * its own Open, and Open hands out handles whose calls go on to the real handle behind them.
 * SetFull sets a flag that is read at each write, so it also acts on files already open. Stores
 * must be opened after this object is made and closed before it goes.
 */
#pragma once
// A SQLite file system that passes everything to the real one until told the disk is full; from
// then on every write fails as a full disk does. Installed as the default for one scope.
#include <sqlite3.h>

#include <cstring>

namespace furrow::test {

class FullDiskVfs {
  public:
    FullDiskVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "furrow-full-disk";
        // SQLite allocates szOsFile bytes for a handle, so the size covers the File header and the
        // real handle after it. With 8-byte pointers the real handle starts at byte 16.
        vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        // Unregistering the default leaves SQLite to pick another, so the real one is made the
        // default again explicitly.
        sqlite3_vfs_register(real_, 1);
        self() = nullptr;
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full) { full_ = full; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // follows this struct in the same allocation
    };
    // xWrite is handed a file and no file system, so it finds the flag through this static
    // pointer. That allows one live object at a time.
    static FullDiskVfs*& self() {
        static FullDiskVfs* s = nullptr;
        return s;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* handle, int mode, int* out) {
        File* file = reinterpret_cast<File*>(handle);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = self()->real_->xOpen(self()->real_, name, file->real, mode, out);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            handle->pMethods = nullptr;
            return rc;
        }
        // One table serves the open files together: each function finds the real handle from the
        // file it is given.
        static sqlite3_io_methods methods;
        methods = *file->real->pMethods;
        methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), p, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            // The real write is not reached, so the file keeps its old bytes.
            if (self()->full_) return SQLITE_FULL;
            return Real(f)->pMethods->xWrite(Real(f), p, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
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

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    bool full_ = false;
};

}  // namespace furrow::test
