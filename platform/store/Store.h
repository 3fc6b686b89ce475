#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include "platform/store/StoreLineage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

class FolderLock;

/// The saved game: case-sensitive text keys mapped to a 32-bit integer or a text.
/// Reads come from memory; every write is committed to disk before it returns, and the writes of
/// one player action made inside a Group are committed together (all of them or none).
/// Reading a key of the other type gives the absent value (0 or empty text).
///
/// Each stored value carries a checksum, checked on open together with SQLite's own integrity
/// check and the write-ahead log, so damage SQLite cannot see is found too. A last good copy
/// sits beside the file (made at each clean close and every few minutes of play); a damaged
/// file (an empty one too) is kept aside and the game goes on from that copy, and so does a file
/// older than its copy (its log went missing). A copy is only replaced by a game that descends
/// from it; any other is kept under a dated name.
class Store {
  public:
    using Value = std::variant<int32_t, std::string>;
    class Group;

    /// Name of the store file inside the data folder.
    static constexpr const char* kFileName = "furrow.db";
    /// Name of the lock file inside the data folder, held while a game uses the folder.
    static constexpr const char* kLockFileName = "furrow.lock";
    /// Name of the last good copy inside the data folder.
    static constexpr const char* kLastGoodFileName = "furrow-last-good.db";
    /// Seconds of play between two last good copies (a copy is made at the first write after).
    static constexpr double kLastGoodSeconds = 180;
    /// Start of the dated names under which copies of other games are kept
    /// ("furrow-last-good-20260501-140312.db").
    static constexpr const char* kKeptCopyPrefix = "furrow-last-good-";
    /// How many of those are kept; the oldest goes when another comes.
    static constexpr size_t kKeptCopies = 3;

    /// What the disk did with the newest write.
    enum class WriteFault { None, DiskFull, Refused };

    /// Opens (or creates) the store in `dataDir` and takes the folder's lock. A damaged store
    /// file (an empty one too) is moved aside (with a message naming both files and a notice to
    /// the player) and the last good copy is restored, or a fresh store started when there is
    /// none; a file older than its own last good copy is moved aside and the copy restored. Returns
    /// null with `error` set when the folder cannot be used, another game holds its lock, or the
    /// file may not be read or written (permissions are not damage: the file is left as it is).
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
    /// Writes are already durable; this retries any write the disk refused earlier (inside a
    /// group it waits for the group's end). Returns true when every value is on disk.
    bool Save();
    /// Retries refused writes, makes the last good copy, folds the log into the file (a saved
    /// game at rest is one file) and closes it. Returns the number of values the disk refused to
    /// the end (they are lost); 0 on a clean close.
    size_t Close();
    /// Counts a generation and copies the store, once checked, over the last good copy (a copy
    /// of another game is kept under a dated name first). False when values are still waiting
    /// for the disk, a group is open, or the copy fails its check.
    bool KeepLastGood();
    /// Seconds between last good copies during play (tools and tests shorten it).
    void SetLastGoodInterval(double seconds) { lastGoodSeconds_ = seconds; }

    const std::map<std::string, Value>& entries() const { return cache_; }
    /// The game's line and generation (zero for an in-memory store).
    const StoreLineage& lineage() const { return lineage_; }
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    /// Number of values the disk has refused so far and that are kept for the next retry.
    size_t unsavedCount() const { return unsaved_.size(); }
    WriteFault writeFault() const { return writeFault_; }
    /// The player-facing notice shown while writes are refused.
    static const char* NoticeText(WriteFault fault);

  private:
    enum class OpenResult { Ok, Damaged, Stale, Failed };

    Store();
    OpenResult OpenExisting(std::string& reason);
    bool Recover(OpenResult result, const std::string& reason, std::string& error);
    bool RestoreLastGood(std::string& reason);
    bool CreateFresh(std::string& error);
    bool Configure(std::string& error);
    bool AddChecksums(std::string& error);
    bool PrepareWrites(std::string& error);
    void CloseDb();
    void Write(const std::string& key, Value value);
    void Flush();
    bool Commit();
    int Persist(const std::string& key, const Value& value);
    void Refused(int rc);
    void SetWriteFault(WriteFault fault);
    void KeepOtherCopy(const std::filesystem::path& copy);
    std::filesystem::path lastGoodFile() const;

    std::map<std::string, Value> cache_;
    std::set<std::string> unsaved_;  // keys whose newest value the disk has not accepted yet
    bool reportedFailure_ = false;
    WriteFault writeFault_ = WriteFault::None;
    bool legacyRows_ = false;  // a file from before values had checksums
    double lastGoodSeconds_ = kLastGoodSeconds;
    double lastGoodAt_ = 0;  // steady clock, seconds
    int groupDepth_ = 0;     // open groups; their writes wait in unsaved_
    StoreLineage lineage_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::unique_ptr<FolderLock> lock_;
    std::filesystem::path file_;
};

/// The writes of one player action (a purchase: the coins and the thing bought): while a group
/// is alive its writes are seen at once but wait in memory, and the end of the outermost group
/// commits them all in one transaction, so a crash leaves all of them or none. Groups nest.
class Store::Group {
  public:
    /// `store` may be null (no saved game): the group does nothing.
    explicit Group(Store* store) : store_(store) {
        if (store_) ++store_->groupDepth_;
    }
    ~Group() {
        if (store_ && --store_->groupDepth_ == 0) store_->Flush();
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

  private:
    Store* store_;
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
    /// A group on the running game's store (see Store::Group).
    class Group {
      public:
        Group() : group_(store_) {}

      private:
        Store::Group group_;
    };

  private:
    static inline Store* store_ = nullptr;
};

/// The default data folder: $XDG_DATA_HOME/furrow, else ~/.local/share/furrow.
std::filesystem::path DefaultDataDir();

}  // namespace furrow
