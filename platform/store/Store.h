#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

class FolderLock;

/// The saved game: case-sensitive text keys mapped to a 32-bit integer or a text.
/// Reads come from memory; every write is committed to disk before it returns.
/// Reading a key of the other type gives the absent value (0 or empty text).
class Store {
public:
    using Value = std::variant<int32_t, std::string>;

    /// Name of the store file inside the data folder.
    static constexpr const char* kFileName = "furrow.db";
    /// Name of the lock file inside the data folder, held while a game uses the folder.
    static constexpr const char* kLockFileName = "furrow.lock";

    /// Opens (or creates) the store in `dataDir` and takes the folder's lock. A corrupt store file
    /// is moved aside (with a message naming both files) and a fresh one is started. Returns null
    /// with `error` set when the folder cannot be used or another game holds its lock.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, std::string& error);
    /// A store that lives in memory only (tests, tools).
    static std::unique_ptr<Store> InMemory();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The integer under `key`; 0 when absent or when the key holds a text. A map lookup, no I/O.
    int32_t GetInt(const std::string& key) const;
    /// The text under `key`; empty when absent or when the key holds an integer. No I/O.
    std::string GetString(const std::string& key) const;
    /// True when `key` holds a value of either type.
    bool HasKey(const std::string& key) const;
    /// Stores an integer (replacing a text under the same key); on disk when this returns.
    void SetInt(const std::string& key, int32_t value);
    /// Stores a text (replacing an integer under the same key); on disk when this returns.
    void SetString(const std::string& key, const std::string& value);
    /// Writes are already durable; this retries any write the disk refused earlier. Returns true
    /// when every value is on disk.
    bool Save();

    const std::map<std::string, Value>& entries() const { return cache_; }
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    /// Number of values the disk has refused so far and that are kept for the next retry.
    size_t unsavedCount() const { return unsaved_.size(); }

private:
    enum class OpenResult { Ok, Damaged, Failed };

    Store();
    OpenResult OpenExisting(std::string& reason);
    bool CreateFresh(std::string& error);
    bool Configure(std::string& error);
    OpenResult Load(std::string& reason);
    bool PrepareWrites(std::string& error);
    void CloseDb();
    void Write(const std::string& key, Value value);
    bool Persist(const std::string& key, const Value& value);

    std::map<std::string, Value> cache_;
    std::set<std::string> unsaved_;  // keys whose newest value the disk has not accepted yet
    bool reportedFailure_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unique_ptr<FolderLock> lock_;
    std::filesystem::path file_;
};

/// The running game's store, reached by every component (as the key-value store of an engine is).
class Prefs {
public:
    static void Use(Store* store) { store_ = store; }
    static Store* store() { return store_; }
    static int32_t GetInt(const std::string& key) { return store_->GetInt(key); }
    static std::string GetString(const std::string& key) { return store_->GetString(key); }
    static bool HasKey(const std::string& key) { return store_->HasKey(key); }
    static void SetInt(const std::string& key, int32_t v) { store_->SetInt(key, v); }
    static void SetString(const std::string& key, const std::string& v) {
        store_->SetString(key, v);
    }
    static void Save() { store_->Save(); }

private:
    static inline Store* store_ = nullptr;
};

/// The default data folder: $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
std::filesystem::path DefaultDataDir();

}  // namespace furrow
