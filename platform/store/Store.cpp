#include "platform/store/Store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/FolderLock.h"
#include "platform/store/WalCheck.h"

namespace furrow {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class: that is
// how a value remembers whether it was written as an integer or a text.
// `sum` is the value's checksum (see ValueSum); files from before it had none and get theirs
// when first opened.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer'"
    "   AND value BETWEEN -2147483648 AND 2147483647)),"
    " sum INTEGER"
    ") WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value, sum) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value, sum = excluded.sum";

/// FNV-1a over the key, the value's storage class and the value as SQLite renders it in text,
/// so a flipped bit anywhere in a row shows.
int64_t ValueSum(const std::string& key, int type, const char* bytes, size_t n) {
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* p, size_t len) {
        for (size_t i = 0; i < len; ++i) {
            h ^= static_cast<const unsigned char*>(p)[i];
            h *= 1099511628211ull;
        }
    };
    mix(key.data(), key.size());
    const unsigned char sep[2] = {0, static_cast<unsigned char>(type)};
    mix(sep, 2);
    mix(bytes, n);
    return static_cast<int64_t>(h);
}

int64_t ValueSum(const std::string& key, const Store::Value& value) {
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
        const std::string text = std::to_string(*n);
        return ValueSum(key, SQLITE_INTEGER, text.data(), text.size());
    }
    const std::string& text = std::get<std::string>(value);
    return ValueSum(key, SQLITE_TEXT, text.data(), text.size());
}

/// Seconds on a clock that never jumps.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

/// Renames `file` and its companions to a name no file has yet (`file` + `tag` + the time); only
/// ever renames, so the bytes stay exactly as they were. The folder lock keeps other games from
/// racing for the name.
bool MoveAside(const fs::path& file, const char* tag, fs::path& moved, std::string& error) {
    std::string base = file.string() + tag + UtcStamp();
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

enum class Verdict { Ok, Damaged, Failed };

Verdict Classify(int rc) { return IsDamage(rc) ? Verdict::Damaged : Verdict::Failed; }

/// SQLite's integrity check (which covers everything the quick check does, and the indexes).
Verdict CheckIntegrity(sqlite3* db, std::string& reason) {
    OneShot check(db, "PRAGMA integrity_check(1)");
    int rc = check.Step();
    if (rc != SQLITE_ROW) {
        reason = Describe(db, rc);
        return Classify(rc);
    }
    if (std::string verdict = check.Text(0); verdict != "ok") {
        reason = "integrity check: " + verdict;
        return Verdict::Damaged;
    }
    return Verdict::Ok;
}

/// Reads every row into `out`, checking each value against its checksum. `legacy` is set for a
/// file from before checksums (its values are taken as they are).
Verdict ReadRows(sqlite3* db, std::map<std::string, Store::Value>& out, bool& legacy,
                 std::string& reason) {
    bool hasTable = false, hasKey = false, hasValue = false, hasSum = false;
    {
        OneShot columns(db, "PRAGMA table_info(prefs)");
        int rc;
        while ((rc = columns.Step()) == SQLITE_ROW) {
            hasTable = true;
            std::string name = columns.Text(1);
            hasKey = hasKey || name == "key";
            hasValue = hasValue || name == "value";
            hasSum = hasSum || name == "sum";
        }
        if (rc != SQLITE_DONE) {
            reason = Describe(db, rc);
            return Classify(rc);
        }
    }
    legacy = hasTable && !hasSum;
    if (!hasTable) {
        // An empty database (a game stopped before its first write) just gets its table; a
        // database with other contents belongs to something else and is kept aside.
        OneShot objects(db, "SELECT count(*) FROM sqlite_schema");
        int rc = objects.Step();
        if (rc != SQLITE_ROW) {
            reason = Describe(db, rc);
            return Classify(rc);
        }
        if (sqlite3_column_int64(objects.get(), 0) != 0) {
            reason = "it holds no saved game table";
            return Verdict::Damaged;
        }
        return Verdict::Ok;
    }
    if (!hasKey || !hasValue) {
        reason = "its saved game table has unexpected columns";
        return Verdict::Damaged;
    }
    OneShot rows(
        db, legacy ? "SELECT key, value, NULL FROM prefs" : "SELECT key, value, sum FROM prefs");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        std::string key = rows.Text(0);
        int type = sqlite3_column_type(rows.get(), 1);
        int64_t number = sqlite3_column_int64(rows.get(), 1);
        const std::string bytes = rows.Text(1);
        if (!legacy && (sqlite3_column_type(rows.get(), 2) != SQLITE_INTEGER ||
                        sqlite3_column_int64(rows.get(), 2) !=
                            ValueSum(key, type, bytes.data(), bytes.size()))) {
            out.clear();
            reason = "the value of '" + key + "' does not match its checksum";
            return Verdict::Damaged;
        }
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            out[key] = int32_t(number);
        } else if (type == SQLITE_TEXT) {
            out[key] = bytes;
        } else {
            Log::Warning("the saved game ignores key '" + key +
                         "': its value is neither a text "
                         "nor a 32-bit integer");
        }
    }
    if (rc != SQLITE_DONE) {
        out.clear();
        reason = Describe(db, rc);
        return Classify(rc);
    }
    return Verdict::Ok;
}

/// Permission to read and write the file (and the log beside it), asked of the system before
/// SQLite, which would report a refusal as a file it cannot open.
bool MayUse(const fs::path& file, std::string& reason) {
    for (const fs::path& p : {file, fs::path(file.string() + "-wal")}) {
        std::error_code ec;
        if (p != file && !fs::exists(fs::symlink_status(p, ec))) continue;
        int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        const int err = errno;
        if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY) {
            reason = "'" + p.string() + "': " + std::strerror(err);
            return false;
        }
    }
    return true;
}

/// Copies `from` to `to` through a temporary file, synced before it takes the name.
bool CopyDurably(const fs::path& from, const fs::path& to, std::string& error) {
    const fs::path tmp = to.string() + ".tmp";
    std::error_code ec;
    fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) ec = std::error_code(errno, std::generic_category());
        if (fd >= 0) ::close(fd);
    }
    if (!ec) fs::rename(tmp, to, ec);
    if (ec) {
        error = "cannot copy '" + from.string() + "' to '" + to.string() + "': " + ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    SyncFolder(to.parent_path());
    return true;
}

/// When `file` was last written, in local time ("2026-05-01 14:03").
std::string ModifiedAt(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return "an earlier time";
    std::time_t t = st.st_mtime;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
    return buf;
}

}  // namespace

Store::Store() = default;

Store::~Store() {
    // Closing writes to disk and may throw (out of memory, file system); a destructor must not.
    try {
        Close();
    } catch (const std::exception& e) {
        Log::Error(std::string("the saved game did not close cleanly: ") + e.what());
    }
    StopWriter();  // a close cut short still ends the writer before its store goes
}

size_t Store::Close() {
    if (!db_) return 0;
    size_t lost = 0;
    if (!Save()) {
        lost = unsavedCount();
        Log::Error("the saved game lost " + std::to_string(lost) +
                   " value(s) the disk refused: " + file_.string());
    } else {
        KeepLastGood();
    }
    StopWriter();
    Poll();
    // Everything in the log goes into the file, so the saved game at rest needs no log beside it.
    if (int rc =
            sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc != SQLITE_OK)
        Log::Warning("cannot fold the log of the saved game '" + file_.string() +
                     "' into it: " + Describe(db_, rc));
    CloseDb();
    PlayerNotice::Clear("store.write");
    return lost;
}

const char* Store::NoticeText(WriteFault fault) {
    switch (fault) {
        case WriteFault::DiskFull:
            return ShownText("Your progress could not be saved: the disk is full");
        case WriteFault::Refused:
            return ShownText("Your progress could not be saved: the disk refused it");
        case WriteFault::None:
            break;
    }
    return "";
}

void Store::SetWriteFault(WriteFault fault) {
    if (fault == writeFault_) return;
    writeFault_ = fault;
    if (fault == WriteFault::None)
        PlayerNotice::Clear("store.write");
    else
        PlayerNotice::Show("store.write", NoticeText(fault));
}

fs::path Store::lastGoodFile() const { return file_.parent_path() / kLastGoodFileName; }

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
    store->lastGoodAt_ = SteadySeconds();

    if (fs::exists(fs::symlink_status(store->file_, ec))) {
        std::string reason;
        if (!MayUse(store->file_, reason)) {
            error = "cannot open the saved game '" + store->file_.string() + "': " + reason;
            return nullptr;
        }
        OpenResult result = store->OpenExisting(reason);
        if (result == OpenResult::Failed) {
            error = "cannot open the saved game '" + store->file_.string() + "': " + reason;
            return nullptr;
        }
        if (result != OpenResult::Ok && !store->Recover(result, reason, error)) return nullptr;
    }
    if (!store->db_ && !store->CreateFresh(error)) return nullptr;
    if (!store->PrepareWrites(error)) return nullptr;
    store->StartWriter();
    return store;
}

bool Store::Recover(OpenResult result, const std::string& reason, std::string& error) {
    CloseDb();
    cache_.clear();
    const bool stale = result == OpenResult::Stale;
    fs::path moved;
    if (!MoveAside(file_, stale ? ".older-" : ".corrupt-", moved, error)) {
        error =
            "the saved game '" + file_.string() + "' is unreadable (" + reason + ") and " + error;
        return false;
    }
    const std::string what = "the saved game '" + file_.string() + "' is " +
                             (stale ? "older than its last good copy" : "damaged") + " (" + reason +
                             "); it was kept as '" + moved.string() + "'";
    std::string restoreProblem;
    if (RestoreLastGood(restoreProblem)) {
        const std::string when = ModifiedAt(lastGoodFile());
        Log::Error(what + " and the last good copy, from " + when + ", was restored");
        PlayerNotice::Show("store.damage",
                           stale ? Phrase("Part of your saved game was missing. It was restored "
                                          "from the newer copy kept at {0}.",
                                          {when})
                                 : Phrase("Your saved game was damaged. It was restored from the "
                                          "copy kept at {0}; play since then is lost.",
                                          {when}),
                           20);
    } else {
        Log::Error(what + " and a fresh saved game was started" +
                   (restoreProblem.empty() ? "" : " (" + restoreProblem + ")"));
        PlayerNotice::Show("store.damage",
                           "Your saved game was damaged and no good copy was left, so a new game "
                           "was started. The damaged file was kept.",
                           20);
    }
    return true;
}

bool Store::RestoreLastGood(std::string& reason) {
    std::error_code ec;
    const fs::path copy = lastGoodFile();
    if (!fs::is_regular_file(copy, ec)) return false;
    if (!CopyDurably(copy, file_, reason)) return false;
    std::string why;
    if (OpenExisting(why) == OpenResult::Ok) return true;
    CloseDb();
    cache_.clear();
    fs::remove(file_, ec);
    for (const char* c : kCompanions) fs::remove(file_.string() + c, ec);
    reason = "the last good copy '" + copy.string() + "' is unusable too: " + why;
    return false;
}

Store::OpenResult Store::Check(const fs::path& dataDir, std::string& reason) {
    std::error_code ec;
    std::unique_ptr<Store> store(new Store());
    store->file_ = dataDir / kFileName;
    if (!fs::exists(fs::symlink_status(store->file_, ec))) return OpenResult::Ok;  // a first start
    store->lock_ = FolderLock::Acquire(dataDir / kLockFileName, reason);
    if (!store->lock_ || !MayUse(store->file_, reason)) return OpenResult::Failed;
    // SQLite makes an empty log beside a file in log mode that had none; it goes again after.
    const fs::path log = store->file_.string() + "-wal";
    const bool hadLog = fs::exists(fs::symlink_status(log, ec));
    std::optional<StoreLineage> lineage;
    const OpenResult result = store->Inspect(reason, lineage);
    store->CloseDb();  // without folding the log in: the files stay byte for byte
    if (!hadLog && fs::is_regular_file(log, ec) && fs::file_size(log, ec) == 0) fs::remove(log, ec);
    return result;
}

Store::OpenResult Store::OpenExisting(std::string& reason) {
    std::optional<StoreLineage> mine;
    if (OpenResult result = Inspect(reason, mine); result != OpenResult::Ok) return result;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (!Configure(reason)) return OpenResult::Failed;
    if (legacyRows_ && !AddChecksums(reason)) {
        CloseDb();
        return OpenResult::Failed;
    }
    // A file from before lineages starts its own line here.
    lineage_ = mine ? *mine : StoreLineage::Fresh();
    if (!mine && !StoreLineage::Write(db_, lineage_, reason)) {
        CloseDb();
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

Store::OpenResult Store::Inspect(std::string& reason, std::optional<StoreLineage>& mine) {
    std::error_code ec;
    if (!fs::is_regular_file(file_, ec)) {
        reason = "it is not a regular file";
        return OpenResult::Damaged;
    }
    // The game never leaves an empty file (a new one takes its name complete), so an empty file
    // is one that lost its contents, not a first start. A log beside it does not make it good:
    // SQLite deletes the log of an empty file unread, so it is kept aside with the file instead.
    // SQLite reads a file of one byte as an empty one.
    if (fs::file_size(file_, ec) <= 1 && !ec) {
        reason = "it is empty";
        return OpenResult::Damaged;
    }
    if (WalCheck::Damaged(file_.string() + "-wal", reason)) return OpenResult::Damaged;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // The file exists, may be used, and still cannot be opened: as unreadable as a damaged
        // one.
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

    Verdict v = CheckIntegrity(db_, reason);
    if (v == Verdict::Ok) v = ReadRows(db_, cache_, legacyRows_, reason);
    if (v != Verdict::Ok) return v == Verdict::Damaged ? OpenResult::Damaged : OpenResult::Failed;
    // A copy of this very game with a later generation than the file means the file lost commits
    // it once had: its log was deleted, cut, or left behind when the file was copied.
    mine = StoreLineage::Read(db_);
    if (mine) {
        const std::optional<StoreLineage> copy = StoreLineage::ReadFile(lastGoodFile());
        if (copy && copy->line == mine->line && copy->generation > mine->generation) {
            reason = "it is at generation " + std::to_string(mine->generation) +
                     " and its copy at " + std::to_string(copy->generation) +
                     ": its write-ahead log is missing or cut";
            return OpenResult::Stale;
        }
    }
    return OpenResult::Ok;
}

bool Store::AddChecksums(std::string& error) {
    // Rows are rewritten as they read, so rows the game ignores keep their bytes too.
    std::vector<std::pair<std::string, int64_t>> sums;
    {
        OneShot rows(db_, "SELECT key, value FROM prefs");
        int rc;
        while ((rc = rows.Step()) == SQLITE_ROW) {
            const std::string key = rows.Text(0), bytes = rows.Text(1);
            sums.emplace_back(
                key, ValueSum(key, sqlite3_column_type(rows.get(), 1), bytes.data(), bytes.size()));
        }
        if (rc != SQLITE_DONE) {
            error = Describe(db_, rc);
            return false;
        }
    }
    auto fail = [&](int rc) {
        error = "cannot add checksums: " + Describe(db_, rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; ALTER TABLE prefs ADD COLUMN sum INTEGER", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    {
        OneShot update(db_, "UPDATE prefs SET sum = ?2 WHERE key = ?1");
        for (const auto& [key, sum] : sums) {
            sqlite3_bind_text64(update.get(), 1, key.data(), key.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
            sqlite3_bind_int64(update.get(), 2, sum);
            rc = update.Step();
            sqlite3_reset(update.get());
            if (rc != SQLITE_DONE) return fail(rc);
        }
    }
    rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    legacyRows_ = false;
    return true;
}

bool Store::CreateFresh(std::string& error) {
    // The new game is made complete under another name and then takes the store's name, so a
    // kill never leaves an empty or half-made file behind (an empty file is damage).
    const fs::path fresh = file_.string() + ".new";
    std::error_code ec;
    fs::remove(fresh, ec);
    for (const char* c : kCompanions) fs::remove(fresh.string() + c, ec);
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        const std::string sql = std::string("PRAGMA synchronous = FULL; BEGIN; ") + kCreateTable +
                                "; " + StoreLineage::CreateTableSql();
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    std::string problem;
    if (rc == SQLITE_OK && !StoreLineage::Write(db, StoreLineage::Fresh(), problem))
        rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && problem.empty()) problem = Describe(db, rc);
    sqlite3_close_v2(db);
    if (problem.empty()) {
        int fd = ::open(fresh.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) problem = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    if (problem.empty()) {
        fs::rename(fresh, file_, ec);
        if (ec) problem = ec.message();
    }
    if (!problem.empty()) {
        fs::remove(fresh, ec);
        error = "cannot create the saved game '" + file_.string() + "': " + problem;
        return false;
    }
    SyncFolder(file_.parent_path());
    std::string reason;
    if (OpenExisting(reason) != OpenResult::Ok) {
        CloseDb();
        cache_.clear();
        error = "cannot open the new saved game '" + file_.string() + "': " + reason;
        return false;
    }
    return true;
}

bool Store::Configure(std::string& error) {
    // Write-ahead log with a full sync: a write is one append and one fsync of the log, and a
    // commit that has returned survives a killed process and a power cut. Exclusive locking
    // keeps the log's index in memory (no shared-memory file); the folder lock already makes
    // this process the only user. The log is folded into the file every 16 pages and cut back
    // afterwards, so it stays small on a nearly full disk.
    const char* setup[] = {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL",
                           "PRAGMA wal_autocheckpoint = 16", "PRAGMA journal_size_limit = 65536",
                           kCreateTable};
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

bool Store::KeepLastGood() {
    // Without its writer (a store refused while opening) there is nobody to make the copy.
    if (!db_ || groupDepth_ > 0 || !writer_.joinable() || !Save()) return false;
    std::unique_lock lock(mutex_);
    const uint64_t made = copiesMade_;
    copyAsked_ = woken_ = true;
    wake_.notify_one();
    idle_.wait(lock, [&] { return copiesMade_ > made; });
    const bool ok = copyOk_;
    lock.unlock();
    Poll();
    return ok;
}

bool Store::MakeLastGood() {
    const fs::path copy = lastGoodFile(), tmp = copy.string() + ".tmp";
    std::error_code ec;
    fs::remove(tmp, ec);
    for (const char* c : kCompanions) fs::remove(tmp.string() + c, ec);
    std::string problem;
    // The generation is counted in the file before the copy records it: the file is never
    // older than its copy unless it lost commits.
    StoreLineage next = lineage_;
    ++next.generation;
    if (StoreLineage::Write(db_, next, problem)) {
        std::lock_guard lock(mutex_);
        lineage_ = next;
    } else
        problem = "cannot count the generation: " + problem;
    sqlite3* dest = nullptr;
    int rc = problem.empty() ? sqlite3_open_v2(tmp.c_str(), &dest,
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                             : SQLITE_OK;
    if (problem.empty() && rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
        if (!backup) {
            rc = sqlite3_errcode(dest);
        } else {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
        // A copy in rollback mode is one self-contained file that opens read-only as it is.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(dest, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    }
    if (problem.empty() && rc != SQLITE_OK) problem = Describe(dest, rc);
    // The copy counts only when it reads back as exactly what the game holds.
    if (problem.empty() && CheckIntegrity(dest, problem) == Verdict::Ok) {
        std::map<std::string, Value> rows;
        bool legacy = false;
        if (ReadRows(dest, rows, legacy, problem) == Verdict::Ok && rows != committed_)
            problem = "the copy does not hold what the game holds";
        else if (problem.empty() && StoreLineage::Read(dest) != lineage_)
            problem = "the copy does not record the game's generation";
    }
    sqlite3_close_v2(dest);
    if (problem.empty()) {
        int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) problem = std::strerror(errno);
        if (fd >= 0) ::close(fd);
    }
    if (problem.empty()) {
        const std::optional<StoreLineage> old = StoreLineage::ReadFile(copy);
        if (fs::exists(fs::symlink_status(copy, ec)) && (!old || old->line != lineage_.line))
            KeepOtherCopy(copy);
        fs::rename(tmp, copy, ec);
        if (ec) problem = ec.message();
    }
    lastGoodAt_ = SteadySeconds();
    if (!problem.empty()) {
        fs::remove(tmp, ec);
        Tell(Log::Level::Warning, "cannot keep the last good copy of the saved game in '" +
                                      copy.string() + "': " + problem);
        return false;
    }
    SyncFolder(copy.parent_path());
    return true;
}

void Store::KeepOtherCopy(const fs::path& copy) {
    // The copy is of a game this one does not descend from (the one before a fresh start, or an
    // unreadable copy): it may be all that is left of the player's progress.
    const fs::path dir = copy.parent_path();
    const std::string base = std::string(kKeptCopyPrefix) + UtcStamp();
    fs::path kept = dir / (base + ".db");
    for (int n = 2; AnyExists(kept); ++n) kept = dir / (base + "-" + std::to_string(n) + ".db");
    std::error_code ec;
    fs::rename(copy, kept, ec);
    if (ec) {
        Tell(Log::Level::Warning,
             "cannot keep the last good copy '" + copy.string() + "' aside: " + ec.message());
        return;
    }
    Tell(Log::Level::Warning, "the last good copy '" + copy.string() +
                                  "' is not of the game being played; it was kept as '" +
                                  kept.string() + "'");
    std::vector<fs::path> keptCopies;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kKeptCopyPrefix, 0) == 0 && name.ends_with(".db"))
            keptCopies.push_back(entry.path());
    }
    // Oldest progress first: a rename keeps the time the copy was written.
    auto writtenAt = [](const fs::path& p) {
        std::error_code e;
        return fs::last_write_time(p, e);
    };
    std::sort(keptCopies.begin(), keptCopies.end(), [&](const fs::path& a, const fs::path& b) {
        return std::pair(writtenAt(a), a) < std::pair(writtenAt(b), b);
    });
    for (size_t i = 0; i + kKeptCopies < keptCopies.size(); ++i) {
        fs::remove(keptCopies[i], ec);
        Tell(Log::Level::Info, "the oldest kept copy '" + keptCopies[i].string() + "' was removed");
    }
    SyncFolder(dir);
}

bool Store::PrepareWrites(std::string& error) {
    int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_,
                                nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr);
    if (rc != SQLITE_OK) {
        error = "cannot prepare the saved game '" + file_.string() + "': " + Describe(db_, rc);
        return false;
    }
    return true;
}

void Store::CloseDb() {
    for (sqlite3_stmt** stmt : {&upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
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
    // by the writer and written again with the next commit or by Save.
    Value& cached = cache_[key];
    cached = std::move(value);
    if (!upsert_) return;
    grouped_[key] = cached;
    if (groupDepth_ == 0) HandOver();
}

void Store::HandOver() {
    if (grouped_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, value] : grouped_) queue_[key] = std::move(value);
        ++handed_;
        woken_ = true;
    }
    grouped_.clear();
    wake_.notify_one();
}

uint64_t Store::ticket() const {
    std::lock_guard lock(mutex_);
    return handed_;
}

size_t Store::unsavedCount() const {
    std::lock_guard lock(mutex_);
    size_t n = queue_.size();
    for (const auto& [key, value] : inFlight_) n += queue_.count(key) == 0;
    for (const auto& [key, value] : grouped_) n += queue_.count(key) + inFlight_.count(key) == 0;
    return n;
}

StoreLineage Store::lineage() const {
    std::lock_guard lock(mutex_);
    return lineage_;
}

bool Store::Save() {
    if (!upsert_) return true;
    if (groupDepth_ > 0 && !grouped_.empty()) return false;
    // A store refused while opening never started its writer: nothing was handed over to wait
    // for, and nothing would ever answer.
    if (!writer_.joinable()) {
        std::lock_guard lock(mutex_);
        return queue_.empty();
    }
    bool saved;
    {
        std::unique_lock lock(mutex_);
        const uint64_t target = handed_;
        woken_ = true;  // also retries what the disk refused before
        wake_.notify_one();
        idle_.wait(lock, [&] {
            return !woken_ && !busy_ &&
                   (writtenThrough_.load(std::memory_order_relaxed) >= target ||
                    failedThrough_ >= target);
        });
        saved = writtenThrough_.load(std::memory_order_relaxed) >= target && queue_.empty();
    }
    Poll();
    return saved;
}

void Store::Poll() {
    if (!upsert_) return;
    // What follows only acts on a change of news_ or failure_; without one it does nothing.
    if (!toTell_.load(std::memory_order_acquire)) return;
    std::vector<std::pair<Log::Level, std::string>> news;
    int failure;
    std::string failureText;
    {
        std::lock_guard lock(mutex_);
        toTell_.store(false, std::memory_order_relaxed);
        news.swap(news_);
        failure = failure_;
        failureText = failureText_;
    }
    for (auto& [level, text] : news) Log::Write(level, text);
    if (failure != 0) {
        SetWriteFault((failure & 0xff) == SQLITE_FULL ? WriteFault::DiskFull : WriteFault::Refused);
        if (!reportedFailure_) {
            Log::Error("the saved game '" + file_.string() + "' refused a write (" + failureText +
                       "); the value is kept in memory and written again later");
            reportedFailure_ = true;
        }
    } else {
        if (reportedFailure_) {
            Log::Warning("the saved game '" + file_.string() + "' is written again");
            reportedFailure_ = false;
        }
        SetWriteFault(WriteFault::None);
    }
}

void Store::Tell(Log::Level level, std::string text) {
    std::lock_guard lock(mutex_);
    news_.emplace_back(level, std::move(text));
    toTell_.store(true, std::memory_order_release);
}

void Store::StartWriter() {
    committed_ = cache_;
    stop_ = false;
    writer_ = std::thread([this] { WriterLoop(); });
}

void Store::StopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void Store::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return woken_ || stop_; });
        if (stop_) return;
        woken_ = false;
        busy_ = true;
        bool committed = false;
        if (!queue_.empty()) {
            inFlight_.swap(queue_);
            const uint64_t through = handed_;
            lock.unlock();
            const int rc = Commit(inFlight_);
            lock.lock();
            if (rc == SQLITE_DONE) {
                for (auto& [key, value] : inFlight_) committed_[key] = std::move(value);
                writtenThrough_.store(through, std::memory_order_release);
                if (failure_ != 0) toTell_.store(true, std::memory_order_release);
                failure_ = 0;
                committed = true;
            } else {
                // Newer values handed over meanwhile win; the rest waits for the next try.
                queue_.merge(inFlight_);
                failedThrough_ = through;
                failure_ = rc;
                failureText_ = Describe(db_, rc);
                toTell_.store(true, std::memory_order_release);
            }
            inFlight_.clear();
        }
        const bool copyDue = committed && SteadySeconds() - lastGoodAt_ >= lastGoodSeconds_;
        if (copyAsked_ || copyDue) {
            // Between two commits the file holds whole groups only, so any moment is a good one.
            const bool asked = copyAsked_;
            copyAsked_ = false;
            lock.unlock();
            const bool ok = MakeLastGood();
            lock.lock();
            if (asked) {
                copyOk_ = ok;
                ++copiesMade_;
            }
        }
        busy_ = false;
        idle_.notify_all();
    }
}

int Store::Commit(const std::map<std::string, Value>& values) {
    // One value is one statement in its own transaction; several (groups, writes made while the
    // last commit was syncing, values the disk refused before) go in one transaction, so none is
    // on disk without the others, and a later write is never on disk without an earlier one.
    if (values.size() == 1) return Persist(values.begin()->first, values.begin()->second);
    auto step = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc;
    };
    int rc = step(begin_);
    for (auto it = values.begin(); rc == SQLITE_DONE && it != values.end(); ++it)
        rc = Persist(it->first, it->second);
    if (rc == SQLITE_DONE) rc = step(commit_);
    if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

int Store::Persist(const std::string& key, const Value& value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int32_t* n = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *n);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    sqlite3_bind_int64(upsert_, 3, ValueSum(key, value));
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc;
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
