#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/LevelLoader.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "game/menu/MenuKeys.h"
#include "game/menu/SkinSelection.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayHud.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/MenuContent.h"
#include "scenes/MenuIcons.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuShowroom.h"
#include "scenes/MenuStyle.h"
#include "scenes/PackContent.h"
#include "scenes/SceneMusic.h"
#include "scenes/TractorSkins.h"
#include "scenes/UiPalette.h"

namespace furrow {

using namespace menu::style;

namespace {

void BuildMenuErrorScene(World& world, const std::string& problem) {
    Log::Error("menu: " + problem);
    world.CreateObject("errorCamera")->AddComponent<Camera>();
    GameObject* canvas = world.CreateObject("MenuCanvas");
    canvas->AddComponent<Canvas>();
    hud::MakeLabel(world, canvas, "menuErrorTitle", "The menu could not be loaded", Anchor::Center,
                   {0, -200}, {1400, 120}, 72, ui::kAlert);
    hud::MakeLabel(world, canvas, "menuErrorText", problem, Anchor::Center, {0, -20}, {1500, 200},
                   36);
    Bind(hud::MakeButton(world, canvas, "QuitBtn", "QUIT", Anchor::Center, {0, 200}, {420, 110},
                         kGrey),
         "OnClickQuitBtn", [&world] { Device::Quit(world); });
}

std::map<std::string, int> LevelCounts(const PackLevelSet& levels) {
    return {{keys::kFarming, levels.Count(keys::kFarming)},
            {keys::kTransport, levels.Count(keys::kTransport)},
            {keys::kCheckpoint, levels.Count(keys::kCheckpoint)}};
}

void BuildCoinCounter(World& world, GameObject* canvas, MenuController& menu) {
    // In the top-right corner: the menu's banner takes the top middle.
    GameObject* coins =
        hud::MakePanel(world, canvas, "coinsPanel", Anchor::TopRight, {-24, 24}, {340, 90}, kBox);
    GameObject* icon = world.CreateObject("coinIcon", coins);
    icon->AddComponent<UiRect>()->Place(Anchor::Left, {14, 0}, {68, 68});
    icon->AddComponent<Image>(menu::icons::kCoin)->raycastTarget = false;
    menu.coinsText = hud::MakeLabel(world, coins, "coinsText", "0", Anchor::Right, {-22, 0},
                                    {230, 80}, 52, kGold);
}

}  // namespace

void BuildMainMenuScene(World& world) {
    MenuContent content;
    std::vector<TractorSpec> tractors;
    std::string error;
    PackContent packs = PackContentLoader::Load();
    PackContentLoader::UseModels(packs);
    if (!packs.skinsError.empty()) error = packs.skinsError;
    const std::vector<TractorSkinSet>& skins = packs.skins;
    if (!LoadMenuContent(DefaultMenuFile(), content, error) ||
        !LoadTractorSpecs(DefaultTractorFile(), tractors, error) || !packs.skinsError.empty()) {
        BuildMenuErrorScene(world, error);
        return;
    }
    if (int(tractors.size()) < MenuController::kTractorCount ||
        int(skins.size()) < MenuController::kTractorCount) {
        BuildMenuErrorScene(world, "the garage needs " +
                                       std::to_string(MenuController::kTractorCount) +
                                       " tractors and a skin list for each");
        return;
    }
    tractors.resize(MenuController::kTractorCount);
    // The packs' tractors after the shipped five, each sold at its own price.
    tractors = PackContentLoader::Tractors(std::move(tractors), packs);
    for (const PackTractor& t : packs.assets.tractors) content.garage.push_back(t.garage);
    menu::icons::Install(world);

    // The controller comes first, so the creation defaults are stored before any button wakes.
    GameObject* controllerObject = world.CreateObject("MenuController");
    auto* menu = controllerObject->AddComponent<MenuController>();
    controllerObject->AddComponent<MenuKeys>();
    menu->lerpTime = content.lerpTime;
    if (!packs.assets.tractors.empty()) {
        Prefs::Group owned;  // a pack tractor comes in its own paint
        for (const PackTractor& t : packs.assets.tractors)
            Prefs::SetInt(PackContentLoader::PaintKey(t.vehicle), 1);
    }
    menu->levelCounts = LevelCounts(packs.levels);
    // Pack levels come after the shipped ones: the level panel has a button for each.
    content.levelButtons = std::max(content.levelButtons, packs.MostLevels());

    ApplyStoredSkins(world, skins);
    AddSceneMusic(world, kMenuTune);
    Showroom showroom = BuildShowroom(world, content, tractors);
    menu->cameraMain = showroom.camera;
    menu->vehiclePositions = showroom.cameraSpots;
    for (int tractor = 0; tractor < int(tractors.size()); ++tractor) {
        // The showroom shows each tractor in the paint it drives with.
        auto gamePlay = MaterialLibrary::Of(world).Find(TractorPaintMaterialName(tractor));
        if (gamePlay && gamePlay->texture())
            SkinSelection::Paint(*showroom.materials[size_t(tractor)], gamePlay->texture());
    }

    GameObject* canvas = world.CreateObject("MenuCanvas");
    // Halfway between fitting height and width: the same as the reference at 16:9, and more
    // room between the side columns on narrower screens, where the showroom tractor stands; on
    // wider ones no larger than the height allows, so the bottom rows stay on screen.
    auto* menuCanvas = canvas->AddComponent<Canvas>();
    menuCanvas->match = 0.5f;
    menuCanvas->capAtHeight = true;
    BuildMainPanel(world, canvas, *menu);
    BuildWeatherPanel(world, canvas, *menu, content);
    BuildModePanel(world, canvas, *menu, content);
    BuildLevelPanel(world, canvas, *menu, content);
    BuildGaragePanel(world, canvas, *menu, content, tractors);
    BuildSkinPanel(world, canvas, *menu, skins, showroom);
    BuildSettingsPanel(world, canvas, *menu);
    BuildPacksPanel(world, canvas, *menu, packs.packs);
    BuildCoinCounter(world, canvas, *menu);
    BuildDailyRewards(world, canvas, *menu, content);
    menu->loadingPanel = BuildLoadingPanel(world, canvas);

    // A popup of an earlier visit stays in use (the new one removes itself): both get the
    // addresses of the content.
    for (MainMenuPopUp* popup : {BuildMenuPopUp(world), MainMenuPopUp::instance}) {
        if (!popup) continue;
        if (!content.privacyPolicyUrl.empty()) popup->privacyPolicyUrl = content.privacyPolicyUrl;
        if (!content.developerStoreUrl.empty())
            popup->developerStoreUrl = content.developerStoreUrl;
    }
}

}  // namespace furrow
