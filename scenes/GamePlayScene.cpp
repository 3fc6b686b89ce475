#include "scenes/GamePlayScene.h"

#include <memory>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelErrorScreen.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/WeatherController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayHud.h"
#include "scenes/GamePlayLevels.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/GamePlayWidgets.h"
#include "scenes/GamePlayWorldMap.h"
#include "scenes/SceneMusic.h"
#include "scenes/models/ParticlePresets.h"

namespace furrow {
namespace {

struct Content {
    WorldMapData map;
    std::vector<TractorSpec> tractors;
    LevelFile<CheckpointLevelData> checkpoint;
    LevelFile<FarmingLevelData> farming;
    LevelFile<TransportLevelData> transport;
    LevelFile<FreeModeData> freeMode;
    std::string problem;  // why the chosen level cannot be played
};

template <class T>
std::string SelectionProblem(const LevelFile<T>& file, int index) {
    std::string why;
    file.Select(index, why);
    return why;
}

Content LoadContent(const GamePlayAssets& assets) {
    Content c;
    const auto& dir = assets.levelsDir;
    c.checkpoint = LevelLoader::LoadCheckpoint(dir / LevelLoader::FileNameOf(keys::kCheckpoint));
    c.farming = LevelLoader::LoadFarming(dir / LevelLoader::FileNameOf(keys::kFarming));
    c.transport = LevelLoader::LoadTransport(dir / LevelLoader::FileNameOf(keys::kTransport));
    c.freeMode = LevelLoader::LoadFreeMode(dir / LevelLoader::FileNameOf(keys::kFreeMode));
    std::string error;
    if (!WorldMap::Load(assets.mapFile, c.map, error)) {
        c.problem = error;
        return c;
    }
    if (!LoadTractorSpecs(assets.tractorsFile, c.tractors, error)) {
        c.problem = error;
        return c;
    }
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    const int level = Prefs::GetInt(keys::kSelectedLevel);
    if (mode == keys::kCheckpoint)
        c.problem = SelectionProblem(c.checkpoint, level);
    else if (mode == keys::kFarming)
        c.problem = SelectionProblem(c.farming, level);
    else if (mode == keys::kTransport)
        c.problem = SelectionProblem(c.transport, level);
    else if (mode == keys::kFreeMode)
        c.problem = SelectionProblem(c.freeMode, 0);
    else
        c.problem = "SelectedMode \"" + mode + "\" names no mode";
    if (c.problem.empty()) {
        const int tractor = Prefs::GetInt(keys::kSelectedTractor);
        if (tractor < 0 || tractor >= int(c.tractors.size()))
            c.problem = "SelectedTractor " + std::to_string(tractor) +
                        ": no such tractor; there are " + std::to_string(c.tractors.size());
    }
    return c;
}

/// Levels of every mode whose file is sound; a broken file of another mode only leaves that
/// mode without levels in this scene.
template <class T, class BuildFn>
std::vector<GameObject*> BuildLevels(World& world, const LevelFile<T>& file, BuildFn build) {
    std::vector<GameObject*> out;
    if (!file.ok()) {
        Log::Error(file.error);
        return out;
    }
    for (size_t i = 0; i < file.levels.size(); ++i)
        out.push_back(build(world, int(i), file.levels[i]));
    return out;
}

GameObject* Effect(World& world, const std::string& name, const std::string& effect, bool looping,
                   float hideAfter) {
    GameObject* o = world.CreateObject(name);
    auto* fx = ParticlePresets::AddTo(*o, effect);
    fx->looping = looping;
    if (hideAfter > 0) {
        auto* d = o->AddComponent<ObjectDisabler>();
        d->useTime = true;
        d->time = hideAfter;
    }
    o->SetActive(false);
    return o;
}

void BuildSkyAndWeather(World& world, GameController& gc) {
    gc.skybox = {Material::Sky("SkyRain", SkyLook::Rain()),
                 Material::Sky("SkySnow", SkyLook::Snow()),
                 Material::Sky("SkyClear", SkyLook::Clear())};
    GameObject* sun = world.CreateObject("Sun");
    sun->transform().SetRotation(Quat::Euler(50, 35, 0));
    sun->AddComponent<Light>();
    GameObject* weather = world.CreateObject("Weather");
    // Child 0 rains, child 1 snows: the weather component takes them by index.
    GameObject* rain = world.CreateObject("rainParticle", weather);
    ParticlePresets::AddTo(*rain, "rain")->settings.followCamera = true;
    rain->SetActive(false);
    GameObject* snow = world.CreateObject("snowParticle", weather);
    ParticlePresets::AddTo(*snow, "snow")->settings.followCamera = true;
    snow->SetActive(false);
    weather->AddComponent<WeatherController>();
}

void BuildErrorScene(World& world, const std::string& problem) {
    Log::Error("gameplay: the level cannot start: " + problem);
    GameObject* cam = world.CreateObject("errorCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPose({0, 40, -60}, Quat::Euler(30, 0, 0));
    GameObject* canvas = world.CreateObject("HUD");
    canvas->AddComponent<Canvas>();
    GameObject* screen = hud::MakePanel(world, canvas, "levelErrorScreen", hud::Anchor::Stretch,
                                        {0, 0}, {0, 0}, Color(0.05f, 0.07f, 0.1f, 0.9f));
    hud::MakeLabel(world, screen, "levelErrorTitle", "This level could not be loaded",
                   hud::Anchor::Center, {0, -220}, {1400, 120}, 72, Color::Hex(0xFF6B5A));
    hud::MakeLabel(world, screen, "levelErrorText", problem, hud::Anchor::Center, {0, -40},
                   {1500, 200}, 36);
    auto* error = screen->AddComponent<LevelErrorScreen>();
    hud::MakeButton(world, screen, "HomeBtn", "HOME", hud::Anchor::Center, {0, 180}, {420, 110},
                    Color::Hex(0x5A6168))
        ->onClick.AddListener([error] { error->OnClickHomeBtn(); }, "OnClickHomeBtn");
    error->loadingPanel = BuildLoadingPanel(world, canvas);
}

}  // namespace

GamePlayAssets GamePlayAssets::Shipped() {
    return {LevelLoader::DefaultDir(), WorldMap::DefaultFile(), DefaultTractorFile()};
}

std::string GamePlaySelectionProblem(const GamePlayAssets& assets) {
    return LoadContent(assets).problem;
}

void BuildGamePlayScene(World& world) { BuildGamePlayScene(world, GamePlayAssets::Shipped()); }

void BuildGamePlayScene(World& world, const GamePlayAssets& assets) {
    Content content = LoadContent(assets);
    if (!content.problem.empty()) {
        BuildErrorScene(world, content.problem);
        return;
    }

    // The controller's object comes first so it is set up before anything else wakes.
    GameObject* controllerObject = world.CreateObject("GameController");
    auto* gc = controllerObject->AddComponent<GameController>();

    GamePlayWorld map = BuildGamePlayWorld(world, content.map);
    gc->modes = map.modes;
    gc->hutModel = map.hutModel;
    gc->extraEnv = map.extraEnv;
    if (content.freeMode.ok())
        gc->fmc = BuildFreeModeArea(world, map.modes[1], content.freeMode.levels[0]);
    else
        Log::Error(content.freeMode.error);

    gc->checkPointLevels = BuildLevels(world, content.checkpoint, BuildCheckpointLevel);
    gc->storyModeLevels = BuildLevels(world, content.farming, BuildFarmingLevel);
    gc->transportModeLevels = BuildLevels(world, content.transport, BuildTransportLevel);

    for (size_t i = 0; i < content.tractors.size(); ++i)
        gc->tractors.push_back(BuildTractor(world, int(i), content.tractors[i]));
    gc->vehicleCamera = BuildVehicleCamera(world);

    BuildSkyAndWeather(world, *gc);
    for (int i = 0; i < 3; ++i)
        gc->confettiFx.push_back(
            Effect(world, "confettiFx." + std::to_string(i), "confetti", false, 2.5f));
    gc->coinsFx = Effect(world, "coinsFx", "coins", false, 2.0f);

    BuildGamePlayHud(world, *gc);
    gc->minimapRoutes->SetRoads(map.roads);
    AddSceneMusic(world, kDriveLoop, kDriveLoopVolume);
}

}  // namespace furrow
