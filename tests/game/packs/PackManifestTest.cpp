// A pack's `game` field, the version of the game it was made for: a pack for a newer game is
// refused with one message naming the pack and both versions, a pack for an older one loads and
// says so, and a field that is no version is a fault of the manifest.
#include <gtest/gtest.h>

#include "game/packs/GameVersion.h"
#include "game/packs/PackCatalog.h"
#include "game/packs/PackManifest.h"
#include "tests/game/packs/PackFixture.h"

namespace furrow {
namespace {

PackManifest Made(const std::string& game) {
    PackManifest m;
    m.name = "meadows";
    m.game = game;
    return m;
}

TEST(PackManifest, APackForANewerGameIsRefusedAndOneForAnOlderGameLoads) {
    const struct {
        const char* made;
        const char* running;
        bool refused, older;
    } cases[] = {
        {"0.2.0", "0.2.0", false, false}, {"0.2", "0.2.0", false, false},
        {"0.1.9", "0.2.0", false, true},  {"0.2.1", "0.2.0", true, false},
        {"0.10.0", "0.9.3", true, false}, {"0.9.3", "0.10.0", false, true},
        {"1.0.0", "0.99.0", true, false}, {"0.2.0.1", "0.2.0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.made) + " on " + c.running);
        const PackManifest m = Made(c.made);
        const std::string problem = m.NewerGameProblem(c.running);
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
        EXPECT_EQ(m.MadeForOlderGame(c.running), c.older);
        if (c.refused) {
            EXPECT_EQ(problem, std::string("pack meadows was made for Furrow ") + c.made +
                                   ", newer than this game (Furrow " + c.running +
                                   "): update the game to play it");
        }
    }
}

TEST(PackManifest, AGameFieldThatIsNoVersionIsAFaultOfItsOwn) {
    for (const char* game : {"\"latest\"", "\"\"", "\"0.2.0-beta\"", "2"}) {
        SCOPED_TRACE(game);
        std::vector<std::string> problems;
        PackManifest::Parse(std::string(R"({"name": "meadows", "version": "1", "author": "A",
            "game": )") + game + "}",
                            "pack.json", problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("game"), std::string::npos) << problems[0];
    }
}

// Through the catalogue, against the running game: the newer pack's message is its one line in
// the menu and the log, while the author's list keeps the other faults behind it.
TEST(PackManifest, TheCatalogueRefusesAPackForANewerGameThanTheRunningOne) {
    test::PackFolders folders;
    const auto running = GameVersion::Parse(GameVersion::Running());
    ASSERT_TRUE(running);
    const std::string newer = std::to_string(running->parts[0] + 1) + ".0.0";
    test::PackFolders::Write(
        folders.base / "future" / "pack.json",
        R"({"name": "future", "version": "1", "game": ")" + newer + R"(", "files": []})");
    const ContentPack future = PackCatalog::Read(folders.base / "future");
    EXPECT_EQ(future.problem, "pack future was made for Furrow " + newer +
                                  ", newer than this game (Furrow " + GameVersion::Running() +
                                  "): update the game to play it");
    ASSERT_EQ(future.problems.size(), 2u) << "the version first, then the missing author";
    EXPECT_EQ(future.problems[0], future.problem);

    folders.Pack("today", "[]");
    EXPECT_EQ(PackCatalog::Read(folders.base / "today").problem, "");
}

}  // namespace
}  // namespace furrow
