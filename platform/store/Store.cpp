#include "platform/store/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/FolderLock.h"

namespace furrow {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class: that is
// how a value remembers whether it was written as an integer or a text.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer'"
    "   AND value BETWEEN -2147483648 AND 2147483647))"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";

/// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

/// A statement run once; finalized on every path out.
class OneShot {
public:
    OneShot(sqlite3* db, const char* sql) {
        rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~OneShot() { sqlite3_finalize(stmt_); }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;
    /// SQLITE_ROW, SQLITE_DONE or the error code.
    int Step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    std::string Text(int col) const {
        auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, col));
        return p ? std::string(p, size_t(sqlite3_column_bytes(stmt_, col))) : std::string();
    }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

/// Damage to the file itself, as opposed to a passing trouble of the machine (a full disk,
/// another program holding the file) that must not cost the player their saved game.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

/// Makes a rename or a new file in `dir` survive a power cut.
void SyncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool AnyExists(const fs::path& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* c : kCompanions)
        if (fs::exists(fs::symlink_status(base.string() + c, ec))) return true;
    return false;
}

/// Renames `file` and its companions to a name no file has yet; only ever renames, so the bytes
/// stay exactly as they were. The folder lock keeps other games from racing for the name.
bool MoveAside(const fs::path& file, fs::path& moved, std::string& error) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    moved = base;
    for (int n = 2; AnyExists(moved); ++n) moved = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, moved, ec);
    if (ec) {
        error = "cannot move '" + file.string() + "' aside: " + ec.message();
        return false;
    }
    // A log left beside a fresh store would be replayed into it, so it must go too.
    for (const char* c : kCompanions) {
        fs::path from = file.string() + c;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, moved.string() + c, ec);
        if (ec) {
            error = "moved '" + file.string() + "' to '" + moved.string() + "' but cannot move '" +
                    from.string() + "' aside: " + ec.message();
            return false;
        }
    }
    SyncFolder(file.parent_path());
    return true;
}

}  // namespace

Store::Store() = default;

Store::~Store() {
    if (db_ && !unsaved_.empty() && !Save())
        Log::Error("the saved game lost " + std::to_string(unsaved_.size()) +
                   " value(s) the disk refused: " + file_.string());
    CloseDb();
}

std::unique_ptr<Store> Store::InMemory() { return std::unique_ptr<Store>(new Store()); }

std::unique_ptr<Store> Store::Open(const fs::path& dataDir, std::string& error) {
    const std::string folderError = "cannot use the data folder '" + dataDir.string() + "': ";
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir)) {
        error = folderError + (ec ? ec.message() : "it is not a folder");
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store());
    store->lock_ = FolderLock::Acquire(dataDir / kLockFileName, error);
    if (!store->lock_) {
        error = folderError + error;
        return nullptr;
    }
    store->file_ = dataDir / kFileName;

    if (fs::exists(fs::symlink_status(store->file_, ec))) {
        std::string reason;
        OpenResult result = store->OpenExisting(reason);
        if (result == OpenResult::Failed) {
            error = "cannot open the saved game '" + store->file_.string() + "': " + reason;
            return nullptr;
        }
        if (result == OpenResult::Damaged) {
            store->CloseDb();
            store->cache_.clear();
            fs::path moved;
            if (!MoveAside(store->file_, moved, error)) {
                error = "the saved game '" + store->file_.string() + "' is unreadable (" + reason +
                        ") and " + error;
                return nullptr;
            }
            Log::Error("the saved game '" + store->file_.string() + "' could not be read (" +
                       reason + "); it was moved to '" + moved.string() +
                       "' and a fresh saved game was started");
        }
    }
    if (!store->db_ && !store->CreateFresh(error)) return nullptr;
    if (!store->PrepareWrites(error)) return nullptr;
    return store;
}

Store::OpenResult Store::OpenExisting(std::string& reason) {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) {
        reason = "it is not a regular file";
        return OpenResult::Damaged;
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The file exists but cannot be opened at all: as unreadable as a damaged one.
        reason = Describe(db_, rc);
        return IsDamage(rc) || (rc & 0xff) == SQLITE_CANTOPEN ? OpenResult::Damaged
                                                              : OpenResult::Failed;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Failed;
    }
    // Until the file has passed its checks, closing must not fold the write-ahead log into it:
    // a damaged file is kept byte for byte.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);

    {
        OneShot check(db_, "PRAGMA integrity_check(1)");
        rc = check.Step();
        if (rc != SQLITE_ROW) {
            reason = Describe(db_, rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        if (std::string verdict = check.Text(0); verdict != "ok") {
            reason = "integrity check: " + verdict;
            return OpenResult::Damaged;
        }
    }
    OpenResult loaded = Load(reason);
    if (loaded != OpenResult::Ok) return loaded;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!Configure(reason)) return OpenResult::Failed;
    return OpenResult::Ok;
}

Store::OpenResult Store::Load(std::string& reason) {
    bool hasTable = false, hasKey = false, hasValue = false;
    {
        OneShot columns(db_, "PRAGMA table_info(prefs)");
        int rc;
        while ((rc = columns.Step()) == SQLITE_ROW) {
            hasTable = true;
            std::string name = columns.Text(1);
            hasKey = hasKey || name == "key";
            hasValue = hasValue || name == "value";
        }
        if (rc != SQLITE_DONE) {
            reason = Describe(db_, rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
    }
    if (!hasTable) {
        // An empty database (a game stopped before its first write) just gets its table; a
        // database with other contents belongs to something else and is kept aside.
        OneShot objects(db_, "SELECT count(*) FROM sqlite_schema");
        int rc = objects.Step();
        if (rc != SQLITE_ROW) {
            reason = Describe(db_, rc);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
        }
        if (sqlite3_column_int64(objects.get(), 0) != 0) {
            reason = "it holds no saved game table";
            return OpenResult::Damaged;
        }
        return OpenResult::Ok;
    }
    if (!hasKey || !hasValue) {
        reason = "its saved game table has unexpected columns";
        return OpenResult::Damaged;
    }
    OneShot rows(db_, "SELECT key, value FROM prefs");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        int type = sqlite3_column_type(rows.get(), 1);
        int64_t number = sqlite3_column_int64(rows.get(), 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            cache_[key] = int32_t(number);
        } else if (type == SQLITE_TEXT) {
            cache_[key] = rows.Text(1);
        } else {
            Log::Warning("the saved game ignores key '" + key +
                         "': its value is neither a text "
                         "nor a 32-bit integer");
        }
    }
    if (rc != SQLITE_DONE) {
        cache_.clear();
        reason = Describe(db_, rc);
        return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool Store::CreateFresh(std::string& error) {
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot create the saved game '" + file_.string() + "': " + Describe(db_, rc);
        CloseDb();
        return false;
    }
    sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (!Configure(error)) {
        error = "cannot create the saved game '" + file_.string() + "': " + error;
        return false;
    }
    SyncFolder(file_.parent_path());
    return true;
}

bool Store::Configure(std::string& error) {
    // Write-ahead log with a full sync: a write is one append and one fsync of the log, and a
    // commit that has returned survives a killed process and a power cut. Exclusive locking
    // keeps the log's index in memory (no shared-memory file); the folder lock already makes
    // this process the only user.
    const char* setup[] = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL", kCreateTable};
    for (const char* sql : setup) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc != SQLITE_OK) {
            error = message ? message : sqlite3_errstr(rc);
            sqlite3_free(message);
            CloseDb();
            return false;
        }
    }
    return true;
}

bool Store::PrepareWrites(std::string& error) {
    int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot prepare the saved game '" + file_.string() + "': " + Describe(db_, rc);
        return false;
    }
    return true;
}

void Store::CloseDb() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

int32_t Store::GetInt(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return 0;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : 0;
}

std::string Store::GetString(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::string();
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string();
}

bool Store::HasKey(const std::string& key) const { return cache_.count(key) != 0; }

void Store::SetInt(const std::string& key, int32_t value) { Write(key, value); }

void Store::SetString(const std::string& key, const std::string& value) { Write(key, value); }

void Store::Write(const std::string& key, Value value) {
    // The run sees the new value at once, even when the disk refuses it; a refused value is kept
    // and written again by the next write or by Save.
    cache_[key] = std::move(value);
    if (!upsert_) return;
    unsaved_.insert(key);
    Save();
}

bool Store::Save() {
    if (!upsert_) return true;
    while (!unsaved_.empty()) {
        auto it = unsaved_.begin();
        if (!Persist(*it, cache_.at(*it))) return false;
        unsaved_.erase(it);
    }
    if (reportedFailure_) {
        Log::Warning("the saved game '" + file_.string() + "' is written again");
        reportedFailure_ = false;
    }
    return true;
}

bool Store::Persist(const std::string& key, const Value& value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *n);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) return true;
    if (!reportedFailure_) {
        Log::Error("the saved game '" + file_.string() + "' refused a write (" + Describe(db_, rc) +
                   "); the value is kept in memory and written again later");
        reportedFailure_ = true;
    }
    return false;
}

fs::path DefaultDataDir() {
    // XDG asks to ignore a relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return fs::path(xdg) / "furrow";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    if (home && *home) return fs::path(home) / ".local" / "share" / "furrow";
    return fs::path("furrow-data");
}

}  // namespace furrow
