// Hostile packs (a path out of the folder, a link out, a file of 100,000 levels, a field of 10^9
// cells) are refused, each with its message in the packs panel, while the menu, the shipped
// levels and a sound pack go on; the sound pack's level starts. Two packs adding one skin id: the
// second is refused. A skin for a pack tractor finds it in any pack in use, read before or after
// its own; one naming no such tractor refuses its pack, which then adds nothing.
#include <gtest/gtest.h>

#include "game/flow/SaveKeys.h"
#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"
#include "scenes/PackContent.h"
#include "tests/game/packs/PackFixture.h"
#include "tests/scenes/MainMenuFixture.h"

namespace furrow {
namespace {

// Joins the level objects into one levels file as raw text, so callers supply the commas between
// entries and valid JSON for each.
std::string FarmingFile(const std::string& levels) { return "{\"levels\": [" + levels + "]}"; }

// All four bad packs and the sound one are read in a single menu opening, so a fault that spilled
// over from one pack to the others would show in the level count or in the example's row.
TEST(PackContent, HostilePacksAreRefusedWhileTheGameAndASoundPackGoOn) {
    test::PackFolders folders;
    test::MainMenuFixture menu;
    const std::string farming = R"([{"kind": "levels", "mode": "farming", "path": "f.json"}])";
    using test::PackFolders;

    // The target is written just below with a level in it, so a missing file can't be the reason
    // for the refusal.
    folders.Pack("escape", R"([{"kind": "levels", "mode": "farming", "path": "../outside.json"}])");
    PackFolders::Write(folders.base / "outside.json",
                       FarmingFile(PackFolders::FarmingLevel("out")));
    const auto linkOut = folders.Pack("linkout", farming);
    // The manifest's path is a plain f.json here. Only following the link reveals that the file
    // lies outside, so checking the path's text would not catch this pack.
    std::filesystem::create_symlink(folders.base / "outside.json", linkOut / "f.json");
    std::string many;
    // Entries run from l0 to l99999 and carry nothing but an id. The message expected below is
    // about their number, not about the fields they lack.
    for (int i = 0; i < 100000; ++i)
        many += std::string(i ? "," : "") + "{\"id\": \"l" + std::to_string(i) + "\"}";
    PackFolders::Write(folders.Pack("many", farming) / "f.json", FarmingFile(many));
    // The second argument is pasted in as the value of cellsX and brings a cellsZ along: 1000000
    // by 1000 makes the 10^9 cells.
    PackFolders::Write(folders.Pack("huge", farming) / "f.json",
                       FarmingFile(PackFolders::FarmingLevel("vast", "1000000, \"cellsZ\": 1000")));
    for (const char* name : {"escape", "linkout", "many", "huge", "example"})
        PackCatalog::SetEnabled(name, true);
    PackCatalog::Configure(folders.base, {PackFolders::Example()});

    menu.Open();
    // Ten and two make exactly 12, so a single level let in from a refused pack would break this.
    EXPECT_EQ(menu.menu->levelCounts[keys::kFarming], 12)
        << "the shipped ten and the example's two";
    const struct {
        const char* pack;
        const char* fault;
    } refused[] = {
        {"escape", "goes up out of the folder"},
        {"linkout", "leads outside the folder"},
        {"many", "100000 entries; at most 200 levels"},
        {"huge", "cellsX"},
    };
    // Each fault is only a fragment of the message, looked up in the row that bears the pack's
    // name.
    for (const auto& r : refused) {
        const std::string shown =
            menu.TextOf(std::string("packRow.") + r.pack + "/packProblemName");
        EXPECT_NE(shown.find(r.fault), std::string::npos) << r.pack << ": " << shown;
    }
    // A sound pack's row has no problem label at all, hence a null object and not an empty text.
    EXPECT_EQ(menu.world().Find("packRow.example/packProblemName"), nullptr);

    Prefs::SetString(keys::kSelectedMode, keys::kFarming);
    // Level indices start at 0: with 12 levels, 11 is the example's last and 12 the first that
    // doesn't exist. An empty problem text means the level can start.
    Prefs::SetInt(keys::kSelectedLevel, 11);
    EXPECT_EQ(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "");
    Prefs::SetInt(keys::kSelectedLevel, 12);
    EXPECT_NE(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "")
        << "no level past the packs'";
    // The catalog and the level keys are static and outlast this test, so they are emptied for the
    // tests that follow.
    PackCatalog::Configure({}, {});
    PackLevelKeys::Clear();
}

// Calls the loader directly, with no menu. Both packs add to the same sets, which is how the
// second comes to meet the first one's skin.
TEST(PackContent, OfTwoPacksThatAddTheSameSkinTheSecondIsRefusedNamingBoth) {
    test::PackFolders folders;
    std::vector<TractorSkinSet> sets;
    std::string error;
    ASSERT_TRUE(LoadTractorSkins(DefaultSkinsFile(), sets, error)) << error;
    // Counted before any pack is added; index 2 matches the "tractor": 2 in both skin files.
    const size_t shipped = sets[2].skins.size();
    std::vector<std::string> faults[2];
    std::vector<PackTractorSkin> forPackTractors;
    const char* names[] = {"alpha", "beta"};
    for (int i = 0; i < 2; ++i) {
        const auto dir = folders.Pack(names[i], R"([{"kind": "skins", "path": "s.json"}])");
        test::PackFolders::Write(dir / "s.json", R"({"skins": [{"id": "gold", "tractor": 2,
            "price": 10, "pattern": "solid", "colors": ["#E0A800"]}]})");
        // The sets carry over from alpha's call to beta's, while each pack gets a fault list of
        // its own, so the blame can be pinned on the later one.
        PackContentLoader::AddSkins(PackCatalog::Read(dir), sets, forPackTractors, faults[i]);
    }
    EXPECT_TRUE(faults[0].empty());
    ASSERT_EQ(faults[1].size(), 1u);
    EXPECT_NE(faults[1][0].find("pack beta adds skin \"gold\", which pack alpha adds too"),
              std::string::npos)
        << faults[1][0];
    ASSERT_EQ(sets[2].skins.size(), shipped + 1) << "alpha's skin only";
    EXPECT_EQ(sets[2].skins.back().unlockKey, "pack.alpha.SkinUnlocked.gold");
}

// Each case builds its own store, folders and catalog, then loads once. The skin's pack also
// brings a tractor, skinner-1, whose absence shows that a refusal drops the whole pack and not
// just the skin.
TEST(PackContent, ASkinForAPackTractorNamesOneOfAPackInUseOrRefusesItsPack) {
    const struct {
        const char* what;
        // Pasted unchanged into the skin's JSON between its id and its price, so it must be one or
        // more complete fields.
        const char* names;  // the skin's fields that name its tractor
        const char* fault;  // empty: the skin is on zzz-1's list
    } cases[] = {
        {"a tractor of a pack read after its own", R"("packTractor": "zzz-1")", ""},
        {"an id no pack adds", R"("packTractor": "no-such")",
         "skin 1: packTractor: no pack in use adds a tractor \"no-such\""},
        {"a tractor of a pack that is off", R"("packTractor": "off-1")",
         "no pack in use adds a tractor \"off-1\""},
        {"both fields", R"("tractor": 0, "packTractor": "zzz-1")", "not both"},
        {"neither field", R"("price2": 1)", "tractor: missing"},
        {"a number for the id", R"("packTractor": 0)", "packTractor: expected a text"},
        {"an id no tractor may have", R"("packTractor": "Old Timer")", "a pack tractor's id"},
        {"a shipped tractor's index past the last", R"("tractor": 5)", "must be at most 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Store> store = Store::InMemory();
        Prefs::Use(store.get());
        test::PackFolders folders;
        auto tractorOf = [](const std::string& id) {
            return R"({"tractors": [{"id": ")" + id + R"(", "paint": "#3E7C8C", "price": 10,
                "power": 5, "handling": 5, "brake": 5}]})";
        };
        const auto skinner = folders.Pack("skinner", R"([{"kind": "skins", "path": "s.json"},
            {"kind": "tractors", "path": "t.json"}])");
        test::PackFolders::Write(skinner / "s.json", std::string(R"({"skins": [{"id": "coat", )") +
                                                         c.names + R"(, "price": 10,
            "pattern": "solid", "colors": ["#E0A800"]}]})");
        test::PackFolders::Write(skinner / "t.json", tractorOf("skinner-1"));
        // Both packs get a valid tractor file, but only zzz is switched on below; off-1 therefore
        // exists on disk without being in use.
        for (const char* name : {"zzz", "off"})
            test::PackFolders::Write(
                folders.Pack(name, R"([{"kind": "tractors", "path": "t.json"}])") / "t.json",
                tractorOf(std::string(name) + "-1"));
        for (const char* name : {"skinner", "zzz"}) PackCatalog::SetEnabled(name, true);
        PackCatalog::Configure(folders.base, {});

        const PackContent content = PackContentLoader::Load();
        ASSERT_EQ(content.packs.size(), 4u);
        // The skinner folder was made first yet stands at index 2, so the packs don't come in
        // order of creation. The name is checked next because the later checks rely on this place.
        const ContentPack& refused = content.packs[2];
        ASSERT_EQ(refused.manifest.name, "skinner");
        std::vector<std::string> tractors;
        for (const PackTractor& t : content.assets.tractors) tractors.push_back(t.vehicle.id);
        // There is one skin set per tractor, the shipped five first: 5 + 2 = 7 when skinner is
        // accepted, 5 + 1 = 6 when it is refused. The last set is zzz-1's either way.
        ASSERT_EQ(content.skins.size(), 5 + tractors.size());
        const TractorSkinSet& last = content.skins.back();
        if (*c.fault == 0) {
            EXPECT_EQ(refused.problem, "");
            EXPECT_EQ(tractors, (std::vector<std::string>{"skinner-1", "zzz-1"}));
            ASSERT_EQ(last.skins.size(), 2u) << "its paint, then the skin";
            // The unlock key carries the pack that adds the skin, not the pack that owns the
            // tractor.
            EXPECT_EQ(last.skins[1].unlockKey, "pack.skinner.SkinUnlocked.coat");
        } else {
            ASSERT_EQ(refused.problems.size(), 1u);
            EXPECT_NE(refused.problem.find(c.fault), std::string::npos) << refused.problem;
            // Found at position 0, so the message must open with the pack, the file and the entry,
            // counted from 1.
            EXPECT_EQ(refused.problem.find("skinner/s.json: skin 1"), 0u) << refused.problem;
            EXPECT_EQ(tractors, (std::vector<std::string>{"zzz-1"})) << "the refused adds none";
            EXPECT_EQ(last.skins.size(), 1u) << "zzz-1 in its own paint";
            EXPECT_EQ(content.packs[3].problem, "");
        }
        // No shipped tractor may gain a pack's skin in any case, including the one that names both
        // tractor 0 and zzz-1.
        for (size_t t = 0; t < 5; ++t)
            for (const SkinLook& look : content.skins[t].skins) EXPECT_EQ(look.pack, "");
        PackCatalog::Configure({}, {});
        PackLevelKeys::Clear();
        PackTractorKeys::Clear();
        // The store belongs to this pass of the loop, so Prefs lets go of it before it is
        // destroyed.
        Prefs::Use(nullptr);
    }
}

}  // namespace
}  // namespace furrow
