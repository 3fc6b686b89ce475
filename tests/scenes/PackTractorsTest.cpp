// A pack's tractors in the garage: sold for coins after the shipped five, owned and chosen under
// keys of their own that stay with the tractor while packs come and go; a garage of more than
// five pages through them as the keys step along; the chosen one is the one a level builds. A
// pack's skin for a pack tractor is bought and worn under keys of its pack, which stay with it.
#include <gtest/gtest.h>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/EngineVoice.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/VehicleStats.h"
#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Keys.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/PackContent.h"
#include "tests/game/packs/PackFixture.h"
#include "tests/scenes/GamePlayFixture.h"
#include "tests/scenes/MainMenuFixture.h"

namespace furrow {
namespace {

using test::MainMenuFixture;
using test::PackFolders;

/// A pack of tractors "<pack>-1", "<pack>-2", ... priced 1000, 2000, ...
void TractorPack(PackFolders& folders, const std::string& name, int count) {
    std::string list;
    for (int i = 1; i <= count; ++i)
        list += std::string(i > 1 ? "," : "") + R"({"id": ")" + name + "-" + std::to_string(i) +
                R"(", "name": "Pack )" + std::to_string(i) + R"(", "paint": "#3E7C8C", "price": )" +
                std::to_string(i * 1000) + R"(, "power": 5, "handling": 5, "brake": 5})";
    PackFolders::Write(folders.Pack(name, R"([{"kind": "tractors", "path": "t.json"}])") / "t.json",
                       "{\"tractors\": [" + list + "]}");
    PackCatalog::SetEnabled(name, true);
}

/// Through weather, mode and level to the garage.
void OpenGarage(MainMenuFixture& f) {
    f.Press("PlayBtn");
    f.Press("WeatherBtn.sunny");
    f.Press("ModeBtn.freemode");
    ASSERT_TRUE(f.Shown("vehicleSelectionPanel"));
}

struct PacksOff {
    ~PacksOff() {
        PackCatalog::Configure({}, {});
        PackLevelKeys::Clear();
        PackTractorKeys::Clear();
    }
};

/// The menu past its first start, over a packs folder of the test's own.
class PackGarage : public ::testing::Test {
  protected:
    PackGarage() { Prefs::SetString(keys::kFirstTimePlayed, "True"); }
    /// Reads the packs (the test's folder, then `extra`) and opens the garage.
    void OpenWithPacks(std::vector<std::filesystem::path> extra = {}) {
        PackCatalog::Configure(folders.base, std::move(extra));
        f.Open();
        OpenGarage(f);
    }

    PackFolders folders;
    PacksOff off;
    MainMenuFixture f;
};

TEST_F(PackGarage, OneIsBoughtAndChosenUnderItsOwnKeysWhichFollowItAsPacksComeAndGo) {
    TractorPack(folders, "mid", 2);
    OpenWithPacks();
    ASSERT_EQ(f.menu->tractorScrollBtns.size(), 7u) << "the shipped five and the pack's two";

    // On the second page: the arrows lead there.
    for (int i = 0; i < 6; ++i) f.Press("NextVehicleSelectionBtn");
    EXPECT_EQ(f.TextOf("vehicleNameText"), "Pack 2");
    EXPECT_EQ(f.TextOf("priceText"), "2000$");
    EXPECT_FALSE(f.Shown("PlayBtn"));
    Prefs::SetInt(keys::kCash, 1999);
    f.Press("PurchaseBtnVS");
    EXPECT_TRUE(f.DialogShown()) << "coins short by one";
    MainMenuPopUp::instance->negativeButton->Press();
    Prefs::SetInt(keys::kCash, 2500);
    f.Press("PurchaseBtnVS");
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 500);
    EXPECT_EQ(Prefs::GetInt("pack.mid.VehiclePurchased.mid-2"), 1);
    EXPECT_FALSE(Prefs::HasKey("VehiclePurchased6")) << "no key of the shipped family";
    EXPECT_FALSE(Prefs::HasKey("pack.mid.VehiclePurchased.mid-1"));
    f.Press("SelectBtnVehicleSelection");
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 6);
    EXPECT_EQ(Prefs::GetString(keys::kSelectedPackTractor), "mid/mid-2");
    EXPECT_TRUE(f.Shown("PlayBtn"));

    // A level builds the chosen tractor, in the pack's place for it.
    Prefs::SetString(keys::kSelectedMode, keys::kFreeMode);
    EXPECT_EQ(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "");

    // A pack found before it moves it along: it is still the one chosen, and still owned.
    TractorPack(folders, "aaa", 1);
    f.Reload();
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 7);
    OpenGarage(f);
    EXPECT_EQ(f.menu->vehicleSelectionIndex, 7) << "the garage opens on the chosen tractor";
    EXPECT_EQ(f.TextOf("vehicleNameText"), "Pack 2");
    EXPECT_TRUE(f.Shown("PlayBtn"));

    // Its pack off: the shipped first tractor drives; back on, the pack's is chosen again.
    PackCatalog::SetEnabled("mid", false);
    f.Reload();
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 0);
    EXPECT_EQ(GamePlaySelectionProblem(GamePlayAssets::Shipped()), "");
    PackCatalog::SetEnabled("mid", true);
    f.Reload();
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 7);

    // Choosing a shipped tractor forgets the pack's.
    OpenGarage(f);
    EXPECT_FALSE(f.Shown("VehicleBtn.0")) << "the list is on the page of the chosen tractor";
    for (int i = 0; i < 7; ++i) f.Press("PreviousVehicleSelectionBtn");
    f.Press("VehicleBtn.0");
    f.Press("SelectBtnVehicleSelection");
    EXPECT_EQ(Prefs::GetInt(keys::kSelectedTractor), 0);
    EXPECT_EQ(Prefs::GetString(keys::kSelectedPackTractor), "");
}

std::string WornTexture(World& world, int tractor) {
    auto material = MaterialLibrary::Of(world).Find(TractorPaintMaterialName(tractor));
    return material && material->texture() ? material->texture()->name() : "none";
}

TEST_F(PackGarage, AnotherPacksSkinForOneIsBoughtAndWornUnderItsPacksKeys) {
    Prefs::SetInt("pack.example.VehiclePurchased.old-timer", 1);
    // A pack read before the example adds a skin for the example's tractor as well.
    const auto coats = folders.Pack("coats", R"([{"kind": "skins", "path": "s.json"}])");
    PackFolders::Write(coats / "s.json", R"({"skins": [{"id": "moss", "packTractor": "old-timer",
        "price": 100, "pattern": "solid", "colors": ["#4A6B2A"]}]})");
    PackCatalog::SetEnabled("coats", true);
    PackCatalog::SetEnabled("example", true);
    OpenWithPacks({PackFolders::Example()});
    for (int i = 0; i < 5; ++i) f.Press("NextVehicleSelectionBtn");
    ASSERT_EQ(f.TextOf("vehicleNameText"), "Old Timer");
    f.Press("SelectSkinBtn");
    ASSERT_TRUE(f.Shown("skinsScroll.5"));
    // Its paint, then the skins in the order their packs are read.
    EXPECT_EQ(f.TextOf("skinsScroll.5/SkinScrollBtn.1/statusTxt"), "100$");
    EXPECT_EQ(f.TextOf("skinsScroll.5/SkinScrollBtn.2/statusTxt"), "800$");

    Prefs::SetInt(keys::kCash, 1000);
    f.Press("skinsScroll.5/SkinScrollBtn.2");
    f.Press("PurchaseBtnSS");
    EXPECT_EQ(Prefs::GetInt(keys::kCash), 200);
    EXPECT_EQ(Prefs::GetInt("pack.example.SkinUnlocked.rust-and-cream"), 1);
    EXPECT_FALSE(Prefs::HasKey("tractor5SkinUnlocked2")) << "no key of the shipped family";
    EXPECT_FALSE(Prefs::HasKey("pack.coats.SkinUnlocked.moss"));
    f.Press("skinsScroll.5/SkinScrollBtn.2");  // owned: worn
    EXPECT_EQ(Prefs::GetString("pack.example.AppliedSkin.old-timer"),
              "pack.example.SkinUnlocked.rust-and-cream");
    EXPECT_FALSE(Prefs::HasKey(keys::AppliedSkin(5)));
    EXPECT_EQ(WornTexture(f.world(), 5), "Skin5_pack.example.SkinUnlocked.rust-and-cream");

    // Another pack's tractor ahead of it: its skin stays with it, and the tractor now in its
    // old place keeps its own paint.
    TractorPack(folders, "aaa", 1);
    f.Reload();
    EXPECT_EQ(WornTexture(f.world(), 6), "Skin6_pack.example.SkinUnlocked.rust-and-cream");
    EXPECT_EQ(WornTexture(f.world(), 5), "Skin5_pack.aaa.TractorPaint.aaa-1");
    // Without the pack of the skin before it, it is the same skin in another place of the list.
    PackCatalog::SetEnabled("coats", false);
    f.Reload();
    EXPECT_EQ(WornTexture(f.world(), 6), "Skin6_pack.example.SkinUnlocked.rust-and-cream");
    // A skin worn whose pack is off: the tractor is back in its own paint.
    Prefs::SetInt("pack.coats.SkinUnlocked.moss", 1);
    Prefs::SetString("pack.example.AppliedSkin.old-timer", "pack.coats.SkinUnlocked.moss");
    f.Reload();
    EXPECT_EQ(WornTexture(f.world(), 6), "Skin6_pack.example.TractorPaint.old-timer");
}

TEST_F(PackGarage, AGarageOfMoreThanFiveTurnsItsPagesAsTheKeysStepThroughIt) {
    TractorPack(folders, "fleet", 6);
    OpenWithPacks();
    const int count = int(f.menu->tractorScrollBtns.size());
    ASSERT_EQ(count, 11);
    auto shownEntries = [this, count] {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i)
            if (f.menu->tractorScrollBtns[size_t(i)]->activeInHierarchy()) shown.push_back(i);
        return shown;
    };
    EXPECT_EQ(shownEntries(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.TextOf("garagePageText"), "1 / 3");

    // The arrow keys walk the focus to the next arrow; Enter steps on, over every page.
    auto* menuKeys = f.menu->gameObject().GetComponent<MenuKeys>();
    test::TapKey(f.world(), Key::Down);
    for (int i = 0; i < 12 && menuKeys->focus.focused() != f.menu->nextBtnVehicleSelection; ++i)
        test::TapKey(f.world(), i < 6 ? Key::Down : Key::Right);
    ASSERT_EQ(menuKeys->focus.focused(), f.menu->nextBtnVehicleSelection);
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) {
        test::TapKey(f.world(), Key::Enter);
        names.push_back(f.TextOf("vehicleNameText"));
        if (f.menu->vehicleSelectionIndex == 5) {
            EXPECT_EQ(shownEntries(), (std::vector<int>{5, 6, 7, 8, 9}));
            EXPECT_EQ(f.TextOf("garagePageText"), "2 / 3");
            EXPECT_EQ(f.TextOf("priceText"), "1000$") << "the pack tractor's own price";
        }
    }
    EXPECT_EQ(f.menu->vehicleSelectionIndex, 10) << "the last tractor, and no further";
    EXPECT_EQ(names.back(), "Pack 6");
    EXPECT_EQ(shownEntries(), (std::vector<int>{10}));
    EXPECT_EQ(f.TextOf("garagePageText"), "3 / 3");
    EXPECT_FALSE(f.menu->nextBtnVehicleSelection->interactable);

    // A tap on an entry of the page shown and the previous arrow go back as well.
    f.Press("VehicleBtn.10");
    for (int i = 0; i < 6; ++i) f.Press("PreviousVehicleSelectionBtn");
    EXPECT_EQ(f.menu->vehicleSelectionIndex, 4);
    EXPECT_EQ(shownEntries(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.TextOf("garagePageText"), "1 / 3");
}

TEST(PackTractors, TheExamplesTractorDrivesALevelInItsOwnModelWithItsOwnEngine) {
    PacksOff off;
    PackCatalog::Configure({}, {PackFolders::Example()});
    GamePlayAssets assets = GamePlayAssets::Shipped();
    ASSERT_EQ(assets.packs.size(), 2u);
    assets.packs[1].enabled = true;
    test::GamePlayFixture game("checkpoint", 0, 5, assets);
    GameObject* tractor = game.gc().tractor();
    ASSERT_NE(tractor, nullptr);
    EXPECT_EQ(tractor->name(), "tractors.5");
    GameObject* body = tractor->FindChild("Model")->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->mesh()->name(), "vintage-tractorBody");
    auto* voice = tractor->GetComponent<EngineVoice>();
    ASSERT_NE(voice, nullptr);
    ASSERT_NE(voice->sound.clip, nullptr);
    EXPECT_EQ(voice->sound.clip->sampleRate(), 22050) << "the pack's putter, not the game's hum";
    EXPECT_EQ(game.world->Find("tractors.0")->GetComponent<EngineVoice>(), nullptr);

    game.world->GetOrAddSystem<DeviceInput>();
    game.PressAnyKey();  // past the intro
    game.Run(1);
    Keys::Current().Press(Key::Up);
    game.Run(3);
    Keys::Current().ReleaseAll();
    EXPECT_GT(tractor->GetComponent<VehicleController>()->speedKmh(), 10.0f);
}

TEST_F(PackGarage, WithTheShippedFiveOnlyTheGarageHasOnePageAndNoPageNumber) {
    OpenWithPacks();
    EXPECT_EQ(f.menu->tractorScrollBtns.size(), 5u);
    EXPECT_FALSE(f.Shown("garagePageText"));
}

}  // namespace
}  // namespace furrow
