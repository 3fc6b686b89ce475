// The last good copy is what a player falls back on: it survives an emptied file, a fresh start
// and a lost log, and it is never replaced by a game that does not descend from it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/store/Store.h"
#include "tests/platform/store/StoreFixture.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

using test::FilesStartingWith;
using test::ReadBytes;
using test::WriteBytes;

class StoreLastGoodTest : public test::StoreFixture {
  protected:
    // A folder name with the characters a file name in a SQLite address must escape.
    StoreLastGoodTest() : StoreFixture(fs::path("saves %41 ?#") / "furrow") {}

    /// A closed game holding Cash = `cash`, with its last good copy.
    void MakeGame(int32_t cash) {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        s->SetInt("Cash", cash);
        ASSERT_EQ(s->Close(), 0u);
        ASSERT_TRUE(fs::exists(lastGood()));
    }
    std::string Notice() const {
        return PlayerNotice::Current().empty() ? "" : PlayerNotice::Current()[0];
    }
    std::vector<fs::path> KeptCopies() const {
        return FilesStartingWith(dir_, Store::kKeptCopyPrefix);
    }
};

TEST_F(StoreLastGoodTest, AnEmptyFileIsDamageAndTheLastGoodCopyComesBack) {
    MakeGame(100);
    WriteBytes(db(), "");
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Cash"), 100);
        EXPECT_NE(Notice().find("Your saved game was damaged. It was restored"), std::string::npos)
            << Notice();
        auto moved = FilesStartingWith(dir_, "furrow.db.corrupt-");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(fs::file_size(moved[0]), 0u) << "the empty file is kept as it was";
    }
    EXPECT_TRUE(KeptCopies().empty()) << "the restored game descends from its copy";

    // Without a copy the player hears of it as well, and the empty file is kept.
    fs::remove(lastGood());
    WriteBytes(db(), "");
    PlayerNotice::ClearAll();
    auto s = OpenOk();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->entries().empty());
    EXPECT_NE(Notice().find("a new game was started"), std::string::npos) << Notice();
    EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.corrupt-").size(), 2u);
}

// The file is damaged and so is its copy (or the file is gone): the fresh game keeps the old copy
// under a dated name instead of overwriting it, and at most three of those stay.
TEST_F(StoreLastGoodTest, AFreshGameKeepsTheCopyOfTheGameBeforeIt) {
    std::vector<std::string> oldCopies;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        MakeGame(100 + round);
        const bool gone = round == 4;
        if (gone) {
            fs::remove(db());  // a player who starts over by deleting the file
        } else {
            WriteBytes(db(), "garbage, not a saved game");
            WriteBytes(lastGood(),
                       ReadBytes(lastGood()).substr(0, 600) + "round " + std::to_string(round));
        }
        oldCopies.push_back(ReadBytes(lastGood()));
        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->HasKey("Cash"));
        s->SetInt("Cash", 7);
        s.reset();
        auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), std::min<size_t>(round + 1, Store::kKeptCopies));
        bool found = false;
        for (const auto& k : kept) found = found || ReadBytes(k) == oldCopies.back();
        EXPECT_TRUE(found) << "the copy of the game before is kept byte for byte";
        auto again = OpenOk();
        EXPECT_EQ(again->GetInt("Cash"), 7) << "the new game has its own copy";
        again.reset();
        fs::remove(db());
        fs::rename(lastGood(), root_ / "spare.db");  // the next round starts a game of its own
        fs::remove(root_ / "spare.db");
        PlayerNotice::ClearAll();
    }
    for (const auto& k : KeptCopies())
        EXPECT_TRUE(ReadBytes(k) != oldCopies[0]) << "the oldest went when the fourth came";
}

// A game dies with its newest commits in the log, after a copy was made; then the log is lost.
TEST_F(StoreLastGoodTest, AFileOlderThanItsCopyIsToldAndTheCopyRestored) {
    struct Loss {
        const char* name;
        size_t keep;  // bytes of the log left; 0 deletes it
    };
    for (const Loss loss : {Loss{"the log deleted", 0}, Loss{"the log cut to its header", 32}}) {
        SCOPED_TRACE(loss.name);
        fs::remove_all(dir_);
        MakeGame(1);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Log::SetQuiet(true);
            std::string error;
            auto s = Store::Open(dir_, error);
            if (!s) _exit(1);
            s->SetLastGoodInterval(0);  // a copy after every write
            for (int32_t cash = 2; cash <= 20; ++cash) s->SetInt("Cash", cash);
            s->Save();  // the last value committed and copied
            _exit(0);   // no orderly close: the log stays
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const fs::path wal = db().string() + "-wal";
        ASSERT_GT(fs::file_size(wal), 32u);
        if (loss.keep == 0)
            fs::remove(wal);
        else
            fs::resize_file(wal, loss.keep);
        PlayerNotice::ClearAll();

        auto s = OpenOk();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetInt("Cash"), 20) << "the newer copy";
        EXPECT_NE(Notice().find("Part of your saved game was missing"), std::string::npos)
            << Notice();
        EXPECT_EQ(FilesStartingWith(dir_, "furrow.db.older-").size(), 1u)
            << "the older file is kept";
    }
}

// Copies from before lines were made in log mode; reading one must leave no log beside it, and it
// is kept, since nothing shows that the game descends from it.
TEST_F(StoreLastGoodTest, ACopyFromBeforeLinesIsKeptAndLeavesNothingBesideIt) {
    MakeGame(3);
    fs::remove(lastGood());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(lastGood().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "PRAGMA journal_mode = WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, "
                           "value, sum INTEGER) WITHOUT ROWID; INSERT INTO prefs VALUES "
                           "('Cash', 9, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    const std::string legacy = ReadBytes(lastGood());
    OpenOk().reset();
    auto kept = KeptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), legacy);
    for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        EXPECT_FALSE(name.ends_with("-wal") || name.ends_with("-shm")) << name;
    }
}

TEST_F(StoreLastGoodTest, AClosedGameIsOneFileThatOpensAlone) {
    {
        auto s = OpenOk();
        ASSERT_TRUE(s);
        for (int i = 0; i < 300; ++i) s->SetInt("n" + std::to_string(i), i);
        EXPECT_EQ(s->Close(), 0u);
    }
    const fs::path wal = db().string() + "-wal";
    EXPECT_TRUE(!fs::exists(wal) || fs::file_size(wal) == 0) << "the log is folded in";
    EXPECT_TRUE(FilesStartingWith(dir_, "furrow-last-good.db").size() == 1 &&
                !fs::exists(lastGood().string() + "-wal"))
        << "the copy is one file too";
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::copy_file(db(), elsewhere / Store::kFileName);
    std::string error;
    auto s = Store::Open(elsewhere, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->GetInt("n299"), 299);
    EXPECT_TRUE(PlayerNotice::Current().empty());
}

}  // namespace
}  // namespace furrow
