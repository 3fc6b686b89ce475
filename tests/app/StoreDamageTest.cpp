// Faults a saved game meets outside the game: a disk that fills up, a file the player may not
// read, and damage SQLite itself does not notice.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/Store.h"
#include "tests/platform/store/FaultyDiskVfs.h"
#include "tests/platform/store/StoreFixture.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

using test::FilesStartingWith;
using test::ReadBytes;
using test::WriteBytes;

// The damage cases take one path: make a good game, change bytes on disk while no store is open,
// then reopen and look at three things, the values, the player's notices and the files set aside
// under the name `furrow.db.corrupt-`. A restore has to show in all three.
class StoreDamageTest : public test::StoreFixture {
  protected:
    // The folder is the temporary one itself: it is there from the start, and a child that
    // gives up root can be let into it alone.
    StoreDamageTest() : StoreFixture({}) {}

    /// A closed store holding `Cash` = 100 and a long text, with its last good copy beside it.
    void MakeGoodGame() {
        // An ASSERT that fails in here returns from this helper only, so the calling test still
        // runs on after it.
        auto s = OpenOk();
        ASSERT_TRUE(s);
        s->SetInt("Cash", 100);
        // A run of 300 equal letters gives the tests a stretch of value bytes to hit: offset 150
        // lies in its middle, away from any page structure.
        s->SetString("Farm", std::string(300, 'w'));
        ASSERT_EQ(s->Close(), 0u);
        ASSERT_TRUE(fs::exists(lastGood()));
    }
};

TEST_F(StoreDamageTest, FlippedBitsInStoredValuesAreFoundAndTheLastGoodCopyIsRestored) {
    MakeGoodGame();
    {
        auto s = OpenOk();  // newer play, not yet in the copy
        // Leaving the scope destroys the store without a call to Close. The loop below expects 250
        // back from the copy, so this way out must refresh the copy just as Close does.
        s->SetInt("Cash", 250);
    }
    // Read with no store open. Each round starts again from these bytes, so it meets one flipped
    // bit and not the sum of them.
    const std::string good = ReadBytes(db());
    // SQLite checks the structure of its pages, not the values in them: a flipped bit in a
    // stored text or integer passes its own integrity check.
    const struct {
        const char* name;
        std::string needle;
        size_t offset;
    } flips[] = {{"in a text", std::string(300, 'w'), 150}, {"in a key", "Cash", 1}};
    for (const auto& f : flips) {
        SCOPED_TRACE(f.name);
        // The check for exactly one notice below counts this round's only if the last round's are
        // gone.
        PlayerNotice::ClearAll();
        std::string bytes = good;
        const size_t at = bytes.rfind(f.needle);
        ASSERT_NE(at, std::string::npos);
        // The flip keeps the length, so the page still parses: 'w' (0x77) becomes 's' (0x73), and
        // the 'a' of "Cash" (0x61) becomes 'e' (0x65), which makes the key "Cesh".
        bytes[at + f.offset] ^= 0x04;
        WriteBytes(db(), bytes);

        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Cash"), 250) << "the copy made at the last clean close";
        EXPECT_EQ(s->GetString("Farm"), std::string(300, 'w'));
        ASSERT_EQ(PlayerNotice::Current().size(), 1u);
        EXPECT_NE(PlayerNotice::Current()[0].find("Your saved game was damaged"),
                  std::string::npos);
        ASSERT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 1u);
        // The store goes before its folder is walked and before the next round writes over the
        // database file.
        s.reset();
        for (auto& e : fs::directory_iterator(dir_)) {
            const std::string name = e.path().filename().string();
            // With position 0, rfind tries only the start of the name, so this is a prefix test.
            if (name.rfind("furrow.db.corrupt-", 0) != 0) continue;
            // A log set aside with the database has other contents; `bytes` holds the main file
            // only.
            if (!name.ends_with("-wal")) {
                EXPECT_EQ(ReadBytes(e.path()), bytes) << "the damaged file is kept as it was";
            }
            // Cleared away so that the next round again finds exactly one.
            fs::remove(e.path());
        }
    }
}

TEST_F(StoreDamageTest, ALogTornAtItsEndAsAKillLeavesItIsNoDamage) {
    MakeGoodGame();
    // The child opens a store of its own, because an SQLite connection must not be carried across
    // a fork. It leaves by _exit, which runs no destructors, so its commits stay in the log as
    // they would after a kill.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto s = Store::Open(dir_, error);
        for (int i = 0; s && i < 12; ++i) {
            s->SetInt("late" + std::to_string(i), i);
            s->Save();  // a commit each
        }
        _exit(s ? 0 : 1);  // no orderly close: the log stays
    }
    int status = 0;
    waitpid(child, &status, 0);
    // WIFEXITED tells a normal exit from death by a signal. Status 1 means that the child could
    // not open the store.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path wal = db().string() + "-wal";
    std::string log = ReadBytes(wal);
    // A log has a 32-byte header, then frames of a 24-byte header and a 4096-byte page. Three
    // frames make 32 + 3 * 4120 = 12392 bytes, and the log must be longer than that.
    ASSERT_GT(log.size(), 32u + 3 * (24 + 4096)) << "several commits in the log";

    // A log torn at its end, as a kill leaves it, loses nothing that was committed.
    WriteBytes(wal, log.substr(0, log.size() - 100));
    {
        auto s = OpenOk();
        EXPECT_TRUE(PlayerNotice::Current().empty());
        EXPECT_EQ(s->GetInt("late10"), 10);
    }
    EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 0u);
}

TEST_F(StoreDamageTest, ADamagedFrameInsideTheLogIsDamage) {
    MakeGoodGame();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string error;
        auto s = Store::Open(dir_, error);
        for (int i = 0; s && i < 12; ++i) {
            s->SetInt("late" + std::to_string(i), i);
            s->Save();  // a commit each
        }
        _exit(s ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path wal = db().string() + "-wal";
    std::string log = ReadBytes(wal);
    ASSERT_GT(log.size(), 32u + 3 * (24 + 4096));
    const std::string damaged = [&] {
        std::string b = log;
        // 32 + 24 + 2000 = 2056 skips the log header and the first frame's header and lands in the
        // page data. Whole frames follow it, unlike in a torn log. SQLite stops reading at the
        // first frame whose checksum fails, so without a check of its own the store would drop the
        // later commits in silence.
        b[32 + 24 + 2000] ^= 0x10;  // inside the first frame's page
        return b;
    }();
    WriteBytes(wal, damaged);

    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Cash"), 100) << "restored from the last good copy";
    // The copy dates from before the child ran, so none of its keys can be in it.
    EXPECT_FALSE(s->HasKey("late0"));
    EXPECT_EQ(PlayerNotice::Current().size(), 1u);
    ASSERT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 1u);
    for (auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().ends_with("-wal") &&
            e.path().filename().string().rfind("furrow.db.corrupt-", 0) == 0) {
            EXPECT_EQ(ReadBytes(e.path()), damaged);
        }
}

TEST_F(StoreDamageTest, DamageWithoutAGoodCopyStartsAFreshGameAndSaysSo) {
    MakeGoodGame();
    fs::remove(lastGood());
    std::string bytes = ReadBytes(db());
    // The 's' (0x73) becomes 'r' (0x72), so the stored key reads "Carh".
    bytes[bytes.rfind("Cash") + 2] ^= 1;
    WriteBytes(db(), bytes);
    auto s = OpenOk();
    ASSERT_TRUE(s);
    // Nothing from the damaged file is carried into the new game, not even the values that were
    // still whole.
    EXPECT_TRUE(s->entries().empty());
    ASSERT_EQ(PlayerNotice::Current().size(), 1u);
    EXPECT_NE(PlayerNotice::Current()[0].find("a new game was started"), std::string::npos);
}

TEST_F(StoreDamageTest, AFileTheGameMayNotReadIsAnErrorNotDamage) {
    MakeGoodGame();
    const std::string before = ReadBytes(db());
    fs::permissions(db(), fs::perms::none);
    // As root every file is readable, so the check runs as an ordinary user.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            fs::permissions(dir_, fs::perms::all);
            // The folder and its lock file are the user's; only the saved game is not.
            fs::permissions(dir_ / Store::kLockFileName, fs::perms::all);
            // The order matters: chown needs root, and the group must change before the user,
            // because after setuid the process may no longer change its group. Status 10 marks a
            // failed setup, apart from the results below.
            if (chown(db().c_str(), 0, 0) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
                _exit(10);
        }
        std::string error;
        auto s = Store::Open(dir_, error);
        const bool named = error.find("'" + db().string() + "'") != std::string::npos &&
                           error.find("Permission denied") != std::string::npos;
        if (!named) std::fprintf(stderr, "%s\n", error.c_str());
        // An opened store counts first (11), then an error without the file or the cause (12).
        // Only a refusal that names both gives 0.
        _exit(s ? 11 : !named ? 12 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: opened, 12: the error does not name file and cause";
    // Given back before the comparison, since a parent that is not root could not read the file
    // either.
    fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 0u) << "nothing was moved";
    EXPECT_EQ(ReadBytes(db()), before);
    EXPECT_EQ(OpenOk()->GetInt("Cash"), 100);
}

TEST_F(StoreDamageTest, AFileFromBeforeChecksumsKeepsItsValuesAndGetsChecksums) {
    // The table is made with plain SQLite calls, so the store finds a file it did not write.
    sqlite3* raw = nullptr;
    sqlite3_open(db().c_str(), &raw);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
                           "WITHOUT ROWID; INSERT INTO prefs VALUES ('Cash', 42), "
                           "('SelectedMode', 'farming'), ('Odd', 1.5)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    // Round 0 reads 42 from the old file and stores 43; round 1 reads 43 from a file the store has
    // written itself and stores 44. The second round shows that the upgraded file opens as cleanly
    // as the old one.
    for (int round = 0; round < 2; ++round) {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Cash"), 42 + round);
        EXPECT_EQ(s->GetString("SelectedMode"), "farming");
        EXPECT_FALSE(s->HasKey("Odd")) << "neither a text nor a 32-bit integer";
        s->SetInt("Cash", 43 + round);
        EXPECT_EQ(s->Close(), 0u);
        s.reset();
        EXPECT_EQ(OpenOk()->GetInt("Cash"), 43 + round);
    }
    EXPECT_TRUE(PlayerNotice::Current().empty());
    EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 0u);
}

TEST_F(StoreDamageTest, AFullDiskIsShownWhileItLastsAndLostValuesFailTheRun) {
    // Declared before the stores, so it is destroyed after them.
    test::FaultyDiskVfs vfs;
    auto s = OpenOk();
    ASSERT_TRUE(s);
    s->SetInt("Cash", 1);
    ASSERT_TRUE(s->Save());
    vfs.SetFull(true);
    s->SetInt("Cash", 2);
    s->SetString("Farm", "north");
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(s->writeFault(), Store::WriteFault::DiskFull);
    EXPECT_EQ(s->GetInt("Cash"), 2) << "the run goes on with the value";
    ASSERT_EQ(PlayerNotice::Current().size(), 1u);
    EXPECT_EQ(PlayerNotice::Current()[0], "Your progress could not be saved: the disk is full");
    // Room again: the kept values go in with the next write and the notice goes.
    vfs.SetFull(false);
    s->SetInt("Tractor", 3);
    EXPECT_TRUE(s->Save());
    EXPECT_EQ(s->unsavedCount(), 0u);
    EXPECT_TRUE(PlayerNotice::Current().empty());
    vfs.SetFull(true);
    s->SetInt("Cash", 9);
    // A run that would have ended with 0 ends with 1, because the 9 cannot be written. The
    // reopened game below still has the 2 from the last save that worked.
    EXPECT_EQ(FinishRun(*s, 0), 1) << "a run that lost values fails";
    EXPECT_TRUE(PlayerNotice::Current().empty());
    vfs.SetFull(false);
    s.reset();
    auto again = OpenOk();
    EXPECT_EQ(again->GetInt("Cash"), 2);
    EXPECT_EQ(again->GetString("Farm"), "north");
    EXPECT_EQ(FinishRun(*again, 0), 0);
}

TEST_F(StoreDamageTest, TheLogStaysSmall) {
    auto s = OpenOk();
    // 400 writes go round 40 keys, ten to each. At one 4120-byte frame a write, an unchecked log
    // would reach about 1.6 MB.
    for (int i = 0; i < 400; ++i) s->SetInt("n" + std::to_string(i % 40), i);
    // Measured while the store is open, as SQLite removes the log when the last connection closes
    // cleanly.
    EXPECT_LE(fs::file_size(db().string() + "-wal"), 96u * 1024);
}

TEST_F(StoreDamageTest, ALastGoodCopyIsMadeDuringPlayAfterTheInterval) {
    auto s = OpenOk();
    // With an interval of 0 a copy is due at the very next commit.
    s->SetLastGoodInterval(0);
    s->SetInt("Cash", 5);
    ASSERT_TRUE(s->Save());
    ASSERT_TRUE(fs::exists(lastGood())) << "the writer makes the copy after the commit";
    // An hour puts the next copy out of this test's reach, so the copy must still hold 5 while the
    // game holds 6.
    s->SetLastGoodInterval(3600);
    s->SetInt("Cash", 6);
    sqlite3* copy = nullptr;
    // Opened read-only, so that looking at the copy cannot change it.
    ASSERT_EQ(sqlite3_open_v2(lastGood().c_str(), &copy, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(copy, "SELECT value FROM prefs WHERE key = 'Cash'", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 5) << "not copied again before the interval";
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(st);
    sqlite3_close(copy);
}

}  // namespace
}  // namespace furrow
