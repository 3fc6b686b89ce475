#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/StoreLineage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace furrow {

class FolderLock;

/// The saved game: case-sensitive text keys mapped to a 32-bit integer or a text.
/// Reads come from memory and see every write at once. The disk is the store's own writer
/// thread's business, so the game never waits for a sync: a write outside a group, or a whole
/// Group at its outermost end, is handed to the writer, which commits everything handed to it
/// since its last commit as one transaction with a full sync of the write-ahead log.
///
/// A write is *acknowledged* once the commit that holds it has returned: writtenThrough() has
/// reached the ticket() taken after the write, or Save() returned true after it. An acknowledged
/// write survives a killed process and a power cut. A kill may lose writes not yet acknowledged,
/// but never out of order: the disk always holds every write up to some point and none after
/// it, and the writes of one group all or none of them.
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
    /// What opening a saved game finds: a file to play on, one damaged (or empty), one older
    /// than its last good copy, or one that may not be used.
    enum class OpenResult { Ok, Damaged, Stale, Failed };

    /// Opens (or creates) the store in `dataDir` and takes the folder's lock. A damaged store
    /// file (an empty one too) is moved aside (with a message naming both files and a notice to
    /// the player) and the last good copy is restored, or a fresh store started when there is
    /// none; a file older than its own last good copy is moved aside and the copy restored. Returns
    /// null with `error` set when the folder cannot be used, another game holds its lock, or the
    /// file may not be read or written (permissions are not damage: the file is left as it is).
    static std::unique_ptr<Store> Open(const std::filesystem::path& dataDir, std::string& error);
    /// Runs every check Open runs on the saved game in `dataDir` (the folder's lock, the
    /// file's permissions, its log, SQLite's integrity check, each value's checksum, its
    /// generation against the last good copy) and changes nothing: no file is moved, repaired,
    /// restored or written, and no writer starts. Ok when there is no saved game yet; otherwise
    /// `reason` says what was found.
    static OpenResult Check(const std::filesystem::path& dataDir, std::string& reason);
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
    /// Stores an integer (replacing a text under the same key); seen at once, on disk soon.
    void SetInt(const std::string& key, int32_t value);
    /// Stores a text (replacing an integer under the same key); seen at once, on disk soon.
    void SetString(const std::string& key, const std::string& value);
    /// Waits until every write handed to the writer so far is acknowledged, retrying any the
    /// disk refused. Returns true when every value is on disk; false at once inside a group
    /// that holds writes (they wait for the group's end).
    bool Save();
    /// The ticket of the newest write handed to the writer (a group's writes get theirs at its
    /// end). Tickets only grow; 0 for an in-memory store.
    uint64_t ticket() const;
    /// Every write whose ticket is at most this is acknowledged (on disk).
    uint64_t writtenThrough() const { return writtenThrough_.load(std::memory_order_acquire); }
    /// Passes on what the writer has to tell (a disk that refuses or takes writes again, a
    /// failed copy) to the log and the player; the game calls it every frame. A frame with
    /// nothing new takes no lock.
    void Poll();
    /// Retries refused writes, makes the last good copy, folds the log into the file (a saved
    /// game at rest is one file) and closes it. Returns the number of values the disk refused to
    /// the end (they are lost); 0 on a clean close.
    size_t Close();
    /// Counts a generation and copies the store, once checked, over the last good copy (a copy
    /// of another game is kept under a dated name first); waits for the writer. False when
    /// values cannot be saved first, a group is open, or the copy fails its check. During play
    /// the writer makes these copies itself every few minutes, between two commits.
    bool KeepLastGood();
    /// Seconds between last good copies during play (tools and tests shorten it).
    void SetLastGoodInterval(double seconds) { lastGoodSeconds_ = seconds; }

    const std::map<std::string, Value>& entries() const { return cache_; }
    /// The game's line and generation (zero for an in-memory store).
    StoreLineage lineage() const;
    /// The store file; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    /// Number of values written and not acknowledged yet: in an open group, waiting for the
    /// writer, or refused by the disk and kept for the next retry.
    size_t unsavedCount() const;
    /// What the disk did with the newest commit, as last passed on by Poll (or Save).
    WriteFault writeFault() const { return writeFault_; }
    /// The player-facing notice shown while writes are refused.
    static const char* NoticeText(WriteFault fault);

  private:
    Store();
    OpenResult OpenExisting(std::string& reason);
    /// Opens the file and runs the checks, leaving it open as it was (the log not folded in);
    /// `lineage` is the file's own, when it has one.
    OpenResult Inspect(std::string& reason, std::optional<StoreLineage>& lineage);
    bool Recover(OpenResult result, const std::string& reason, std::string& error);
    bool RestoreLastGood(std::string& reason);
    bool CreateFresh(std::string& error);
    bool Configure(std::string& error);
    bool AddChecksums(std::string& error);
    bool PrepareWrites(std::string& error);
    void CloseDb();
    void Write(const std::string& key, Value value);
    void HandOver();
    void StartWriter();
    void StopWriter();
    void WriterLoop();
    int Commit(const std::map<std::string, Value>& values);
    int Persist(const std::string& key, const Value& value);
    bool MakeLastGood();
    void SetWriteFault(WriteFault fault);
    void KeepOtherCopy(const std::filesystem::path& copy);
    void Tell(Log::Level level, std::string text);
    std::filesystem::path lastGoodFile() const;

    // Game thread only.
    std::map<std::string, Value> cache_;
    std::map<std::string, Value> grouped_;  // writes of the open groups, handed over at the end
    int groupDepth_ = 0;
    WriteFault writeFault_ = WriteFault::None;
    bool reportedFailure_ = false;
    bool legacyRows_ = false;  // a file from before values had checksums

    // Shared with the writer thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable wake_;           // the writer: work, a copy asked for, or stop
    std::condition_variable idle_;           // the game: the writer has done what was asked
    std::map<std::string, Value> queue_;     // handed over, not yet taken by the writer
    std::map<std::string, Value> inFlight_;  // being committed now
    uint64_t handed_ = 0;                    // ticket of the newest hand-over
    uint64_t failedThrough_ = 0;             // newest ticket of a commit the disk refused
    int failure_ = 0;                        // SQLite code of the newest refusal; 0 once taken
    std::string failureText_;
    bool woken_ = false, busy_ = false, stop_ = false, copyAsked_ = false, copyOk_ = false;
    uint64_t copiesMade_ = 0;
    std::vector<std::pair<Log::Level, std::string>> news_;  // for the log, passed on by Poll
    std::atomic<uint64_t> writtenThrough_{0};
    // Set (under mutex_) whenever news_ or failure_ changes, so a Poll with nothing new to pass
    // on takes no lock; cleared by Poll under mutex_.
    std::atomic<bool> toTell_{false};

    // The writer thread's own (the game thread's before it starts and after it stops).
    std::map<std::string, Value> committed_;  // what the file holds
    double lastGoodAt_ = 0;                   // steady clock, seconds
    std::atomic<double> lastGoodSeconds_{kLastGoodSeconds};
    StoreLineage lineage_;  // written under mutex_
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::unique_ptr<FolderLock> lock_;
    std::filesystem::path file_;
    std::thread writer_;
};

/// The writes of one player action (a purchase: the coins and the thing bought): while a group
/// is alive its writes are seen at once but wait in memory, and the end of the outermost group
/// hands them to the writer together, which commits them in one transaction, so a crash leaves
/// all of them or none. Groups nest.
class Store::Group {
  public:
    /// `store` may be null (no saved game): the group does nothing.
    explicit Group(Store* store) : store_(store) {
        if (store_) ++store_->groupDepth_;
    }
    ~Group() {
        if (store_ && --store_->groupDepth_ == 0) store_->HandOver();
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
    /// Passes on the saved game's news (see Store::Poll); nothing without a saved game.
    static void Poll() {
        if (store_) store_->Poll();
    }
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
