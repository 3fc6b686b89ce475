#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

struct sqlite3;

namespace furrow {

/// The saved game: case-sensitive text keys mapped to a 32-bit integer or a text.
/// Reads come from memory; every write is committed to disk before it returns.
/// Reading a key of the other type gives the absent value (0 or empty text).
class Store {
public:
    using Value = std::variant<int32_t, std::string>;

    /// Opens (or creates) the store in `dataDir` and takes the folder's lock. A corrupt store file
    /// is moved aside (with a message naming both files) and a fresh one is started. Returns null
    /// with `error` set when the folder cannot be used or another game holds its lock.
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, std::string& error);
    /// A store that lives in memory only (tests, tools).
    static std::unique_ptr<Store> InMemory();
    ~Store();

    int32_t GetInt(const std::string& key) const;
    std::string GetString(const std::string& key) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, const std::string& value);
    /// Writes are already durable; kept because the game asks for it after a reward claim.
    void Save();

    const std::map<std::string, Value>& entries() const { return cache_; }
    const std::filesystem::path& file() const { return file_; }

private:
    Store() = default;
    void Write(const std::string& key, const Value& value);

    std::map<std::string, Value> cache_;
    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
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
    static void SetString(const std::string& key, const std::string& v) { store_->SetString(key, v); }
    static void Save() { store_->Save(); }

private:
    static inline Store* store_ = nullptr;
};

/// The default data folder: $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
std::filesystem::path DefaultDataDir();

}  // namespace furrow
