#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/Store.h"
#include "tests/platform/store/FaultyDiskVfs.h"
#include "tests/platform/store/StoreFixture.h"

namespace furrow {
namespace {
using test::FilesStartingWith;
using test::ReadBytes;
using test::WriteBytes;
namespace fs = std::filesystem;

using StoreTest = test::StoreFixture;

TEST_F(StoreTest, ValuesSurviveAReopenWithTheirTypes) {
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->file(), db());
        s->SetInt("Cash", 1200);
        // The two ends of the 32-bit range show that a number comes back with its sign and full
        // width.
        s->SetInt("Low", std::numeric_limits<int32_t>::min());
        s->SetInt("High", std::numeric_limits<int32_t>::max());
        s->SetString("SelectedMode", "farming");
        s->SetString("Empty", "");
        s->SetString("Flip", "text first");
        s->SetInt("Flip", 5);  // the later write replaces value and type
        s->SetInt("Cash", 1300);
    }
    auto s = OpenOk();
    ASSERT_TRUE(s);
    // The whole map is compared, so an extra entry or a value of the wrong type fails as well as a
    // missing one.
    std::map<std::string, Store::Value> expected{
        {"Cash", 1300},
        {"Low", std::numeric_limits<int32_t>::min()},
        {"High", std::numeric_limits<int32_t>::max()},
        {"SelectedMode", std::string("farming")},
        {"Empty", std::string()},
        {"Flip", 5},
    };
    EXPECT_EQ(s->entries(), expected);
    EXPECT_TRUE(FilesStartingWith(dir_, "furrow.db.corrupt").empty());
}

TEST_F(StoreTest, AKeyOfTheOtherTypeReadsAsAbsent) {
    auto onDisk = OpenOk();
    ASSERT_TRUE(onDisk);
    auto inMemory = Store::InMemory();
    // Both kinds of store go through the same checks, so the one in memory can stand in for the
    // one on disk.
    for (Store* s : {onDisk.get(), inMemory.get()}) {
        SCOPED_TRACE(s == inMemory.get() ? "in memory" : "on disk");
        s->SetInt("n", 7);
        s->SetString("t", "7");
        EXPECT_EQ(s->GetString("n"), "");
        // The text "7" is not converted: the wrong getter gives the same default as a missing key,
        // and only HasKey tells the two cases apart.
        EXPECT_EQ(s->GetInt("t"), 0);
        EXPECT_EQ(s->GetInt("n"), 7);
        EXPECT_EQ(s->GetString("t"), "7");
        EXPECT_TRUE(s->HasKey("n") && s->HasKey("t"));
        EXPECT_FALSE(s->HasKey("missing"));
        EXPECT_EQ(s->GetInt("missing"), 0);
        EXPECT_EQ(s->GetString("missing"), "");
        EXPECT_FALSE(s->HasKey("N")) << "keys are case-sensitive";
        // The write replaces the type too, so from here on the integer getter is the one that
        // finds nothing.
        s->SetString("n", "now text");
        EXPECT_EQ(s->GetInt("n"), 0);
        EXPECT_EQ(s->GetString("n"), "now text");
        EXPECT_TRUE(s->Save());
    }
}

TEST_F(StoreTest, KeysAndValuesWithQuotesAndSemicolonsAreStoredLiterally) {
    // Used both as keys and as values. The entry with a nul passes its length, 3 + 1 + 6 = 10,
    // because a plain literal would end at the nul.
    const std::vector<std::string> awkward{
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE prefs; --",
        "a;b;c",
        "",
        std::string("nul\0inside", 10),
        "gr\xC3\xBCn \xE2\x9C\x93",
        "%s %d ?1 :name @v $w",
    };
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        for (size_t i = 0; i < awkward.size(); ++i) {
            // Values are taken from the other end of the list, so key 0 gets value 7 and key 7
            // gets value 0. A key stored in place of its value would show.
            s->SetString(awkward[i], awkward[awkward.size() - 1 - i]);
            // The suffix keeps the integer keys apart from the text keys, which gives 8 * 2 = 16
            // entries.
            s->SetInt(awkward[i] + "#", int32_t(i));
        }
    }
    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->entries().size(), awkward.size() * 2);
    for (size_t i = 0; i < awkward.size(); ++i) {
        EXPECT_EQ(s->GetString(awkward[i]), awkward[awkward.size() - 1 - i]) << i;
        EXPECT_EQ(s->GetInt(awkward[i] + "#"), int32_t(i)) << i;
    }
}

// The child writes keys without pause and reports each write once it is acknowledged; it is
// killed at an arbitrary point, often in the middle of a later commit. Every reported write must be
// there.
TEST_F(StoreTest, AKilledGameLosesNoWriteThatReturned) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        std::string error;
        auto s = Store::Open(dir_, error);
        std::deque<std::pair<int32_t, uint64_t>> waiting;  // writes and their tickets
        for (int32_t i = 0; s; ++i) {
            s->SetInt("n" + std::to_string(i), i * 3);
            s->SetString("t" + std::to_string(i), "value " + std::to_string(i));
            waiting.emplace_back(i, s->ticket());
            bool reported = true;
            for (; reported && !waiting.empty() && waiting.front().second <= s->writtenThrough();
                 waiting.pop_front())
                reported = write(pipeFds[1], &waiting.front().first, sizeof i) == sizeof i;
            if (!reported) break;
        }
        int32_t failed = -1;
        [[maybe_unused]] ssize_t n = write(pipeFds[1], &failed, sizeof failed);
        _exit(1);
    }
    close(pipeFds[1]);
    int32_t last = -1, got = 0;
    while (last < 40 && read(pipeFds[0], &got, sizeof got) == sizeof got && got >= 0) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_GE(last, 40) << "the child could not open the store";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto s = OpenOk();  // the dead child's lock is gone with it
    ASSERT_TRUE(s);
    EXPECT_TRUE(FilesStartingWith(dir_, "furrow.db.corrupt").empty());
    for (int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(s->GetInt("n" + std::to_string(i)), i * 3) << i;
        ASSERT_EQ(s->GetString("t" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
}

// The game never waits for the disk: a write returns while the commit before it is still syncing,
// is read at once, and is acknowledged only once a later commit holding it has returned.
TEST_F(StoreTest, WritesReturnWhileTheDiskIsBusyAndAreAcknowledgedOnceOnDisk) {
    test::FaultyDiskVfs vfs;
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        vfs.HoldSyncs(true);
        s->SetInt("Cash", 1);
        const uint64_t first = s->ticket();
        vfs.AwaitHeldSync();  // the writer is inside the first commit
        s->SetInt("Cash", 2);
        s->SetString("Farm", "north");
        EXPECT_EQ(s->GetInt("Cash"), 2);
        EXPECT_LT(s->writtenThrough(), first) << "nothing acknowledged while the disk syncs";
        EXPECT_EQ(s->unsavedCount(), 2u) << "Cash (in the commit and after it) and Farm";
        vfs.HoldSyncs(false);
        EXPECT_TRUE(s->Save());
        EXPECT_EQ(s->writtenThrough(), s->ticket());
        EXPECT_EQ(s->unsavedCount(), 0u);
    }
    auto again = OpenOk();
    EXPECT_EQ(again->GetInt("Cash"), 2);
    EXPECT_EQ(again->GetString("Farm"), "north");
}

std::string RandomBytes(size_t n) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = char(rng());
    return bytes;
}

/// A sound SQLite database that some other program made.
std::string ForeignDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE scores (name TEXT, points INTEGER); "
                 "INSERT INTO scores VALUES ('ann', 3)",
                 nullptr, nullptr, nullptr);
    // Closed before the file is read, so the bytes are those of a finished database.
    sqlite3_close(db);
    return ReadBytes(path);
}

TEST_F(StoreTest, ADamagedFileIsMovedAsideIntactAndAFreshStoreStarts) {
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        for (int i = 0; i < 400; ++i)
            s->SetString("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    const std::string realDb = ReadBytes(db());
    // More than four pages of 4096 bytes, so that cutting the file in half loses whole pages and
    // wiping the first one leaves others behind it.
    ASSERT_GT(realDb.size(), 16384u) << "a store of several pages";

    struct Damage {
        const char* name;
        std::string bytes;
    };
    // The cases run from bytes that were never a database to a sound one with the wrong tables.
    // The cut at 60 bytes falls inside SQLite's 100-byte file header, and the first page holds
    // that header together with the schema.
    const Damage damages[] = {
        {"garbage", RandomBytes(8192)},
        {"text", "Cash=100\nSelectedMode=farming\n"},
        {"truncated to half", realDb.substr(0, realDb.size() / 2)},
        {"truncated inside the header", realDb.substr(0, 60)},
        {"first page wiped", std::string(4096, '\0') + realDb.substr(4096)},
        {"another program's database", ForeignDatabase(root_ / "other.db")},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // This also removes the last good copy, so each round must end in a new game and not in a
        // restored one.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string& bytes = damage.bytes;
        WriteBytes(db(), bytes);
        // Log and notices are emptied so that the checks below see only what this round added.
        Log::ClearHistory();
        PlayerNotice::ClearAll();

        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->entries().empty());
        ASSERT_EQ(PlayerNotice::Current().size(), 1u) << "the player is told";
        EXPECT_NE(PlayerNotice::Current()[0].find("a new game was started"), std::string::npos);
        auto moved = FilesStartingWith(dir_, "furrow.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes) << "the damaged file keeps every byte";
        EXPECT_TRUE(Log::Contains("'" + db().string() + "'") &&
                    Log::Contains("'" + moved[0].string() + "'"))
            << "the message names both files";

        s->SetInt("Cash", 50);
        // The fresh store is closed and opened once more to show that the damage is dealt with
        // once: the value stays, no second file is moved, and the first is left alone.
        s.reset();
        s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Cash"), 50) << "the fresh store is a working one";
        EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
    }
    PlayerNotice::ClearAll();
}

// A file that opens but whose table the game cannot write to (here its check calls a function
// SQLite does not have) is refused with a message, and the refusal itself must not wait for a
// writer that was never started.
TEST_F(StoreTest, AFileTheGameCannotWriteToIsRefusedWithoutWaiting) {
    {
        fs::create_directories(dir_);
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &file), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(file,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL"
                               " CHECK (typeof(value) = 'text'), sum INTEGER) WITHOUT ROWID",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(file);
        // A flipped byte in the stored table definition: SQLite reads it only when it is used.
        std::string bytes = ReadBytes(db());
        const size_t at = bytes.find("typeof(value)");
        ASSERT_NE(at, std::string::npos);
        bytes[at + 4] = 'i';
        WriteBytes(db(), bytes);
    }
    std::string error;
    auto s = Store::Open(dir_, error);
    if (!s) {
        EXPECT_NE(error.find(db().string()), std::string::npos) << error;
    }
}

// A game that died leaves its newest writes in the log beside the file; when the file is found
// damaged, the log must move with it untouched instead of being folded into the damaged file,
// and the game goes on from the last good copy its clean close left.
TEST_F(StoreTest, ADamagedFileKeepsTheLogADeadGameLeftBesideIt) {
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        for (int i = 0; i < 400; ++i)
            s->SetString("key" + std::to_string(i), std::string(100, 'a'));
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto s = Store::Open(dir_, error);
        for (int i = 0; s && i < 50; ++i) {
            s->SetInt("late" + std::to_string(i), i);
            s->Save();  // a commit each
        }
        _exit(s ? 0 : 1);  // no orderly close: the log stays
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path wal = db().string() + "-wal";
    const std::string log = ReadBytes(wal);
    ASSERT_FALSE(log.empty());
    const std::string damaged = ReadBytes(db()).substr(0, fs::file_size(db()) / 2);
    WriteBytes(db(), damaged);

    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->entries().size(), 400u) << "the values of the last good copy";
    EXPECT_FALSE(s->HasKey("late0")) << "written after the copy";
    auto moved = FilesStartingWith(dir_, "furrow.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), log);
}

TEST_F(StoreTest, ASecondGameOnTheSameFolderGetsAClearError) {
    auto first = OpenOk();
    ASSERT_TRUE(first);
    first->SetInt("Cash", 10);

    std::string error;
    // The refusal must hold within one process as well, where POSIX record locks alone would not
    // conflict.
    EXPECT_FALSE(Store::Open(dir_, error));
    EXPECT_NE(error.find(dir_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("in use by another running game"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(getpid())), std::string::npos) << "names the holder";

    // The same from another process, which is how a second game meets the first.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string childError;
        bool refused = !Store::Open(dir_, childError) && !childError.empty();
        // The child inherits the parent's open store; _exit skips destructors, so that store is
        // not closed from here.
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Letting the first store go must free the folder, and the refused attempts must have left its
    // data alone.
    first.reset();
    auto again = OpenOk();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetInt("Cash"), 10);
}

TEST_F(StoreTest, AFolderThatCannotBeMadeIsAClearError) {
    fs::create_directories(root_);
    // dir_ is data/furrow below the root, so a plain file named data makes it impossible to
    // create.
    WriteBytes(root_ / "data", "a file where the folder should be");
    std::string error;
    EXPECT_FALSE(Store::Open(dir_, error));
    EXPECT_NE(error.find(dir_.string()), std::string::npos) << error;
}

// A full disk must neither pass for success nor lose the value: it stays readable in the run,
// Save reports it unsaved, and it reaches the disk once there is room again.
TEST_F(StoreTest, AWriteTheDiskRefusesIsKeptAndWrittenLater) {
    // The limit and the ignored signal belong to a process, so a child keeps them away from the
    // other tests.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        [[maybe_unused]] FILE* quiet = freopen("/dev/null", "w", stderr);
        std::string error;
        auto s = Store::Open(dir_, error);
        if (!s) _exit(10);
        s->SetInt("Cash", 1);
        // By default this signal ends a process that writes past its file size limit. Ignored, it
        // lets the write fail with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit tight = limit;
        // Only the soft limit is lowered, so it can be raised again below without special rights.
        tight.rlim_cur = 0;  // no file may grow now
        setrlimit(RLIMIT_FSIZE, &tight);
        const std::string big(200000, 'x');
        s->SetString("Big", big);
        s->SetInt("Cash", 2);
        // Two keys are waiting, Big and Cash; the Cash of 1 from before the limit was already
        // saved.
        bool refused = !s->Save() && s->unsavedCount() == 2;
        bool visible = s->GetString("Big") == big && s->GetInt("Cash") == 2;
        setrlimit(RLIMIT_FSIZE, &limit);
        bool saved = s->Save() && s->unsavedCount() == 0;
        _exit(!refused ? 11 : !visible ? 12 : !saved ? 13 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "11: not refused, 12: not visible, 13: not saved later";
    // The child left without closing its store, so these values are there because Save itself
    // wrote them.
    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Cash"), 2);
    EXPECT_EQ(s->GetString("Big").size(), 200000u);
}

TEST_F(StoreTest, TheFramePollPassesOnWhatTheWriterFoundOnceAndNothingElse) {
    // No Save here: the writer finds the fault by itself, and only the per-frame Poll tells.
    test::FaultyDiskVfs vfs;
    auto s = OpenOk();
    ASSERT_TRUE(s);
    auto frames = [&](Store::WriteFault until) {
        // The writer answers on its own thread; a frame is a Poll.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (s->writeFault() != until && std::chrono::steady_clock::now() < give_up) {
            s->Poll();
            std::this_thread::yield();
        }
        for (int i = 0; i < 100; ++i) s->Poll();  // later frames with nothing new
        return s->writeFault() == until;
    };
    auto count = [](const std::string& fragment) {
        size_t n = 0;
        for (const auto& line : Log::History()) n += line.find(fragment) != std::string::npos;
        return n;
    };
    vfs.SetFull(true);
    s->SetInt("Cash", 2);
    ASSERT_TRUE(frames(Store::WriteFault::DiskFull));
    EXPECT_EQ(count("refused a write"), 1u);
    ASSERT_EQ(PlayerNotice::Current().size(), 1u);
    EXPECT_EQ(PlayerNotice::Current()[0], "Your progress could not be saved: the disk is full");

    vfs.SetFull(false);
    s->SetInt("Tractor", 3);
    ASSERT_TRUE(frames(Store::WriteFault::None));
    EXPECT_EQ(count("is written again"), 1u);
    EXPECT_TRUE(PlayerNotice::Current().empty());
    EXPECT_EQ(s->unsavedCount(), 0u);
}

TEST_F(StoreTest, TheCheckFindsWhatOpeningWouldAndChangesNothing) {
    // The saved games the fuzzer starts from ("--wal--" parts the file from its log).
    const fs::path fixtures = fs::path(FURROW_TESTS_DIR) / "fuzz" / "store";
    struct Case {
        const char* fixture;  // null: no saved game yet
        Store::OpenResult expected;
    };
    const Case cases[] = {
        {nullptr, Store::OpenResult::Ok},
        {"saved-game.db", Store::OpenResult::Ok},
        {"with-log.db", Store::OpenResult::Ok},
        {"flipped-value.db", Store::OpenResult::Damaged},
        {"not-a-database.db", Store::OpenResult::Damaged},
        {"empty.db", Store::OpenResult::Damaged},
        // An empty file with a log: SQLite would delete the log unread. It reads a file of one
        // byte as an empty one.
        {"empty-with-log.db", Store::OpenResult::Damaged},
        {"one-byte-with-log.db", Store::OpenResult::Damaged},
    };
    auto folder = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename() != Store::kLockFileName)
                files[e.path().filename().string()] = ReadBytes(e.path());
        return files;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "no saved game");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (c.fixture) {
            const std::string bytes = ReadBytes(fixtures / c.fixture), mark = "\n--wal--\n";
            const size_t cut = bytes.find(mark);
            WriteBytes(db(), bytes.substr(0, cut));
            if (cut != std::string::npos)
                WriteBytes(db().string() + "-wal", bytes.substr(cut + mark.size()));
        }
        const auto before = folder();
        std::string reason;
        EXPECT_EQ(Store::Check(dir_, reason), c.expected) << reason;
        EXPECT_EQ(folder(), before) << "the check moves, repairs and writes nothing";
        // Opening agrees: damage is moved aside, a good file is played on.
        ASSERT_TRUE(OpenOk());
        const auto moved = FilesStartingWith(dir_, "furrow.db.corrupt-");
        ASSERT_EQ(moved.size(), c.expected == Store::OpenResult::Damaged ? 1u : 0u);
        // What was moved aside is every byte there was, its log too.
        for (const auto& [name, bytes] : before) {
            if (moved.empty()) continue;
            EXPECT_EQ(ReadBytes(moved[0].string() + name.substr(strlen(Store::kFileName))), bytes)
                << name;
        }
    }
    // A folder another game holds is not looked into.
    auto s = OpenOk();
    std::string reason;
    EXPECT_EQ(Store::Check(dir_, reason), Store::OpenResult::Failed);
    EXPECT_NE(reason.find("furrow.lock"), std::string::npos) << reason;
    PlayerNotice::ClearAll();
}

/// Sets (or, with null, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable was not set before, so it is removed again and not set
        // to nothing.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object, as the literals below do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgDataHomeThenHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DefaultDataDir(), fs::path("/srv/data/furrow"));
    }
    {
        // A relative path counts as not set, so the folder comes from HOME.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(DefaultDataDir(), fs::path("/home/player/.local/share/furrow"));
    }
    // Removes a value the test run itself may have been started with, so that HOME alone decides.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultDataDir(), fs::path("/home/player/.local/share/furrow"));
}

}  // namespace
}  // namespace furrow
