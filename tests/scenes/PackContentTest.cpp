// Hostile packs (a path out of the folder, a link out, a file of 100,000 levels, a field of 10^9
// cells) are refused, each with its message in the packs panel, while the menu, the shipped
// levels and a sound pack go on; the sound pack's level starts.
#include <gtest/gtest.h>

#include "game/flow/SaveKeys.h"
#include "game/packs/PackLevelKeys.h"
#include "scenes/GamePlayScene.h"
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

}  // namespace
}  // namespace furrow
