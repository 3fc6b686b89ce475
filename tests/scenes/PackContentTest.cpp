// Hostile packs (a path out of the folder, a link out, a file of 100,000 levels, a field of 10^9
// cells) are refused, each with its message in the packs panel, while the menu, the shipped
// levels and a sound pack go on; the sound pack's level starts. Two packs adding one skin id: the
// second is refused.
#include <gtest/gtest.h>

#include "game/flow/SaveKeys.h"
#include "game/packs/PackLevelKeys.h"
#include "scenes/GamePlayScene.h"
#include "scenes/PackContent.h"
#include "tests/game/packs/PackFixture.h"
#include "tests/scenes/MainMenuFixture.h"

namespace furrow {
namespace {

std::string FarmingFile(const std::string& levels) { return "{\"levels\": [" + levels + "]}"; }

TEST(PackContent, HostilePacksAreRefusedWhileTheGameAndASoundPackGoOn) {
    test::PackFolders folders;
    test::MainMenuFixture menu;
    const std::string farming = R"([{"kind": "levels", "mode": "farming", "path": "f.json"}])";
    using test::PackFolders;

    folders.Pack("escape", R"([{"kind": "levels", "mode": "farming", "path": "../outside.json"}])");
    PackFolders::Write(folders.base / "outside.json",
                       FarmingFile(PackFolders::FarmingLevel("out")));
    const auto linkOut = folders.Pack("linkout", farming);
    std::filesystem::create_symlink(folders.base / "outside.json", linkOut / "f.json");
    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += std::string(i ? "," : "") + "{\"id\": \"l" + std::to_string(i) + "\"}";
    PackFolders::Write(folders.Pack("many", farming) / "f.json", FarmingFile(many));
    PackFolders::Write(folders.Pack("huge", farming) / "f.json",
                       FarmingFile(PackFolders::FarmingLevel("vast", "1000000, \"cellsZ\": 1000")));
    for (const char* name : {"escape", "linkout", "many", "huge", "example"})
        PackCatalog::SetEnabled(name, true);
    PackCatalog::Configure(folders.base, {PackFolders::Example()});

    menu.Open();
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
    for (const auto& r : refused) {
        const std::string shown =
            menu.TextOf(std::string("packRow.") + r.pack + "/packProblemName");
        EXPECT_NE(shown.find(r.fault), std::string::npos) << r.pack << ": " << shown;
    }
    EXPECT_EQ(menu.world().Find("packRow.example/packProblemName"), nullptr);

    Prefs::SetString(keys::kSelectedMode, keys::kFarming);
    Prefs::SetInt(keys::kSelectedLevel, 11);
    EXPECT_EQ(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "");
    Prefs::SetInt(keys::kSelectedLevel, 12);
    EXPECT_NE(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "")
        << "no level past the packs'";
    PackCatalog::Configure({}, {});
    PackLevelKeys::Clear();
}

TEST(PackContent, OfTwoPacksThatAddTheSameSkinTheSecondIsRefusedNamingBoth) {
    test::PackFolders folders;
    std::vector<TractorSkinSet> sets;
    std::string error;
    ASSERT_TRUE(LoadTractorSkins(DefaultSkinsFile(), sets, error)) << error;
    const size_t shipped = sets[2].skins.size();
    std::vector<std::string> faults[2];
    const char* names[] = {"alpha", "beta"};
    for (int i = 0; i < 2; ++i) {
        const auto dir = folders.Pack(names[i], R"([{"kind": "skins", "path": "s.json"}])");
        test::PackFolders::Write(dir / "s.json", R"({"skins": [{"id": "gold", "tractor": 2,
            "price": 10, "pattern": "solid", "colors": ["#E0A800"]}]})");
        PackContentLoader::AddSkins(PackCatalog::Read(dir), sets, faults[i]);
    }
    EXPECT_TRUE(faults[0].empty());
    ASSERT_EQ(faults[1].size(), 1u);
    EXPECT_NE(faults[1][0].find("pack beta adds skin \"gold\", which pack alpha adds too"),
              std::string::npos)
        << faults[1][0];
    ASSERT_EQ(sets[2].skins.size(), shipped + 1) << "alpha's skin only";
    EXPECT_EQ(sets[2].skins.back().unlockKey, "pack.alpha.SkinUnlocked.gold");
}

}  // namespace
}  // namespace furrow
