// Pack levels follow the shipped ones with unlock keys of their own; a pack that is off is not
// read; two packs that add the same id: the second is refused, by name.
#include <gtest/gtest.h>

#include "game/flow/SaveKeys.h"
#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackLevels.h"
#include "platform/content/ContentFolder.h"
#include "platform/store/Store.h"
#include "tests/game/packs/PackFixture.h"

namespace furrow {
namespace {

// Prefs is shared by the whole process, so the store is attached for one test and detached again.
// Declare this after the store: locals are destroyed in reverse order, so Prefs lets go before the
// store is freed.
struct PrefsScope {
    explicit PrefsScope(Store* s) { Prefs::Use(s); }
    ~PrefsScope() { Prefs::Use(nullptr); }
};

/// The shipped levels, then every pack of `packs` in order.
PackLevelSet Levels(std::vector<ContentPack>& packs) {
    PackLevelSet set;
    const auto dir = ContentFolder::File("levels");
    PackLevels::Start(set, LevelLoader::LoadCheckpoint(dir / "checkpoint.json"),
                      LevelLoader::LoadFarming(dir / "farming.json"),
                      LevelLoader::LoadTransport(dir / "transport.json"));
    // Starts at 1 because packs[0] is the shipped content, whose levels Start has just been given.
    // Packs are passed as non-const because a refusal is read from the pack's own problem
    // afterwards.
    for (size_t i = 1; i < packs.size(); ++i) PackLevels::Add(packs[i], set);
    return set;
}

TEST(PackLevels, TheExamplePacksLevelsFollowTheShippedOnesWithKeysOfTheirOwn) {
    test::PackFolders folders;
    const auto store = Store::InMemory();
    PrefsScope prefs(store.get());
    std::vector<ContentPack> packs =
        PackCatalog::Find(ContentFolder::Root(), {}, {test::PackFolders::Example()});
    // An assertion, not an expectation, since the lines below index both entries.
    ASSERT_EQ(packs.size(), 2u);
    EXPECT_TRUE(packs[0].shipped);
    EXPECT_FALSE(packs[1].enabled) << "a pack is off until the player turns it on";
    EXPECT_EQ(Levels(packs).Count(keys::kFarming), 10) << "a pack that is off adds nothing";

    PackCatalog::SetEnabled("example", true);
    // The packs are looked up afresh after the switch, and the new list is the one that shows the
    // pack as enabled.
    packs = PackCatalog::Find(ContentFolder::Root(), {}, {test::PackFolders::Example()});
    ASSERT_TRUE(packs[1].enabled);
    const PackLevelSet set = Levels(packs);
    EXPECT_TRUE(packs[1].problem.empty()) << packs[1].problem;
    // Ten shipped farming levels plus two from the pack; below, checkpoint gains one and transport
    // none.
    EXPECT_EQ(set.Count(keys::kFarming), 12);
    EXPECT_EQ(set.Count(keys::kCheckpoint), 11);
    EXPECT_EQ(set.Count(keys::kTransport), 10);
    // Shipped levels hold indexes 0 to 9, so 10 is the first level from the pack.
    EXPECT_EQ(set.farming.file.levels[10].name, "Long Meadow");

    // Makes this set the one the static key lookups answer from, until Clear at the end of the
    // test.
    PackLevelKeys::Use(set);
    EXPECT_EQ(PackLevelKeys::Unlocked(keys::kFarming, 3), "farmingUnlocked3");
    // A pack level's key is built from the pack name, mode and level id instead of its index, so
    // it does not depend on where the level lands in the list.
    EXPECT_EQ(PackLevelKeys::Unlocked(keys::kFarming, 10),
              "pack.example.farmingUnlocked.long-meadow");
    EXPECT_EQ(PackLevelKeys::Unlocked(keys::kCheckpoint, 10),
              "pack.example.checkpointUnlocked.spine-sprint");
    // Only the pack's first farming level starts open. Index 11, its second, and index 9, the last
    // shipped one, both have to be unlocked.
    EXPECT_TRUE(PackLevelKeys::OpensUnlocked(keys::kFarming, 10));
    EXPECT_FALSE(PackLevelKeys::OpensUnlocked(keys::kFarming, 11));
    EXPECT_FALSE(PackLevelKeys::OpensUnlocked(keys::kFarming, 9));
    PackLevelKeys::Clear();
}

TEST(PackLevels, OfTwoPacksThatAddTheSameIdTheSecondIsRefusedNamingBoth) {
    test::PackFolders folders;
    const auto store = Store::InMemory();
    PrefsScope prefs(store.get());
    // Both packs use the same manifest entry and the same level id, so the clash is between the
    // packs, not inside one.
    const std::string files = R"([{"kind": "levels", "mode": "farming", "path": "f.json"}])";
    for (const char* name : {"alpha", "beta"}) {
        test::PackFolders::Write(
            folders.Pack(name, files) / "f.json",
            "{\"levels\": [" + test::PackFolders::FarmingLevel("field") + "]}");
        PackCatalog::SetEnabled(name, true);
    }
    // A third takes a name already taken.
    const auto again = folders.base / "copy";
    std::filesystem::create_directories(again);
    // The copied pack.json still says "alpha", so the folder is called copy but the pack's name is
    // already in use.
    std::filesystem::copy(folders.base / "alpha", again, std::filesystem::copy_options::recursive);
    std::vector<ContentPack> packs = PackCatalog::Find(ContentFolder::Root(), folders.base, {});
    // The shipped content, then alpha, beta and copy; the checks below rely on that order.
    ASSERT_EQ(packs.size(), 4u);
    const PackLevelSet set = Levels(packs);

    EXPECT_TRUE(packs[1].problem.empty()) << packs[1].problem;
    EXPECT_NE(
        packs[2].problem.find("pack beta adds farming level \"field\", which pack alpha adds"),
        std::string::npos)
        << packs[2].problem;
    EXPECT_NE(packs[3].problem.find("the name is taken by the pack in"), std::string::npos)
        << packs[3].problem;
    // Ten shipped levels plus one: neither beta nor the copy gets its level in.
    EXPECT_EQ(set.Count(keys::kFarming), 11) << "alpha's level only";
    // The last origin belongs to the last level added, which shows that the first pack kept the
    // id.
    EXPECT_EQ(set.farming.origins.back().pack, "alpha");
}

}  // namespace
}  // namespace furrow
