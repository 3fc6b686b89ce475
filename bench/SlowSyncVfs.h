/*
 * Slows down SQLite's syncs by standing between it and the default file system. The constructor
 * registers a changed copy of that file system, whose open call pairs each real file handle with a
 * wrapper; later calls on the wrapper go on to the real handle, and a sync sleeps first. The
 * callbacks are plain functions without captures, so the delay and the real file system are static
 * and one object may live at a time. Open databases after it is made and close them before it
 * goes.
 */
#pragma once
// A SQLite file system that passes everything to the real one but makes every sync take at least
// a given time: a busy or slow disk (a laptop's disk while something else writes, a network
// folder, a cheap SD card). Installed as the default while it lives.
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace furrow {

class SlowSyncVfs {
  public:
    explicit SlowSyncVfs(std::chrono::microseconds syncTime) {
        delay() = syncTime;
        // Must run before the registration below, or it would find this wrapper instead of the
        // real file system.
        real() = sqlite3_vfs_find(nullptr);
        vfs_ = *real();
        vfs_.zName = "furrow-slow-sync";
        // SQLite allocates this many bytes per handle: a 16-byte File and a real handle of 120
        // bytes need 136.
        vfs_.szOsFile = int(sizeof(File)) + real()->szOsFile;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SlowSyncVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real(), 1);
    }
    // SQLite keeps the address of vfs_, so the object must stay where it was made.
    SlowSyncVfs(const SlowSyncVfs&) = delete;
    SlowSyncVfs& operator=(const SlowSyncVfs&) = delete;

  private:
    struct File {
        // Must stay first: SQLite's handle pointer is cast to File and back.
        sqlite3_file base;
        sqlite3_file* real;  // follows this struct in the same allocation
    };
    static sqlite3_vfs*& real() {
        static sqlite3_vfs* v = nullptr;
        return v;
    }
    static std::chrono::microseconds& delay() {
        static std::chrono::microseconds d{0};
        return d;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* handle, int mode, int* out) {
        File* file = reinterpret_cast<File*>(handle);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        int rc = real()->xOpen(real(), name, file->real, mode, out);
        // With a null method table SQLite will not call xClose on this handle.
        if (rc != SQLITE_OK || !file->real->pMethods) {
            handle->pMethods = nullptr;
            return rc;
        }
        // One table serves all handles, since each wrapper looks up the real methods through its
        // own handle.
        static sqlite3_io_methods methods;
        methods = *file->real->pMethods;
        methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), p, n, at);
        };
        methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xWrite(Real(f), p, n, at);
        };
        methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) {
            return Real(f)->pMethods->xTruncate(Real(f), n);
        };
        methods.xSync = [](sqlite3_file* f, int flags) {
            std::this_thread::sleep_for(delay());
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
        // It also keeps SQLite from calling the copied shared-memory entries, which would receive
        // the wrapper handle instead of the real one.
        methods.iVersion = 1;  // no memory mapping: every write passes xWrite
        handle->pMethods = &methods;
        return SQLITE_OK;
    }

    sqlite3_vfs vfs_;
};

}  // namespace furrow
