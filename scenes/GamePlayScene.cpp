/*
 * Builds the playable scene from the content files and the saved selection, or a plain error
 * screen when that selection cannot be played. LoadContent gathers levels, packs, map and tractors
 * into one Content, and its `problem` text decides which of the two is built.
 * GamePlaySelectionProblem runs the same loading without a world, so a menu and the scene reach
 * their verdict by the same checks. After that the GameController is created first and filled step
 * by step with the map, levels, tractors, camera and effects, before the HUD is built on top of
 * it. Parsed level files and the map are kept between calls.
 */
#include "scenes/GamePlayScene.h"

#include <memory>
#include <mutex>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelErrorScreen.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ObjectDisabler.h"
#include "game/gameplay/StuckReset.h"
#include "game/gameplay/WeatherController.h"
#include "game/gameplay/WorkArrow.h"
#include "game/packs/PackLevelKeys.h"
#include "platform/content/JsonFile.h"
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
#include "scenes/PackContent.h"
#include "scenes/SceneMusic.h"
#include "scenes/UiPalette.h"
#include "scenes/models/ParticlePresets.h"
#include "scenes/models/SkyLooks.h"

namespace furrow {
namespace {

// All that a build reads, gathered before the first object is created. An empty `problem` means
// the selection can be played; a broken level file of a mode that is not chosen does not set it.
struct Content {
    WorldMapData map;
    std::vector<TractorSpec> tractors;
    LevelFile<CheckpointLevelData> checkpoint;
    LevelFile<FarmingLevelData> farming;
    LevelFile<TransportLevelData> transport;
    LevelFile<FreeModeData> freeMode;
    PackContent packs;    // what the packs add besides their levels
    std::string problem;  // why the chosen level cannot be played
};

// Select is called only for its message, and an empty result means that the level can be played.
template <class T>
std::string SelectionProblem(const LevelFile<T>& file, int index) {
    std::string why;
    file.Select(index, why);
    return why;
}

/// What a content file parsed to the last time, kept with its text. Every build reads the file
/// again (it may have changed) but parses it only when the text differs: the level files and the
/// map make up most of a build's reading, and every level start reads them twice (the menu asks
/// whether the choice can be played, then the scene is built).
template <class T>
class LastParse {
  public:
    /// `parse(text, name)` makes a T; `unreadable(name, message)` the T of a file that cannot
    /// be read or parsed.
    template <class Parse, class Unreadable>
    T Get(const std::filesystem::path& file, Parse parse, Unreadable unreadable) {
        const std::string name = file.filename().string();
        std::string text;
        try {
            // The file is read before the lock is taken, so the lock covers only the comparison,
            // the parse and the copy. A failed read returns at once and leaves the kept parse as
            // it was.
            text = JsonFile::ReadText(file, name, JsonLimits{}.maxBytes);
        } catch (const ContentError& e) {
            return unreadable(name, e.what());
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // The path counts as well as the text, because two files with equal text can still differ
        // in the name given to the parser.
        if (!have_ || path_ != file || text_ != text) {
            try {
                value_ = parse(text, name);
            } catch (const ContentError& e) {
                // A failed parse is kept like a good one, so the same broken text gives the same
                // message again without another parse.
                value_ = unreadable(name, e.what());
            }
            // The key is stored only once a value is there. If the parser throws something other
            // than ContentError, the old key and the old value still belong together.
            path_ = file;
            text_ = std::move(text);
            have_ = true;
        }
        // Returns a copy made while the lock is held, so callers may move out of their result
        // without emptying the kept one.
        return value_;
    }

  private:
    std::mutex mutex_;
    bool have_ = false;
    std::filesystem::path path_;
    std::string text_;
    T value_;
};

template <class T>
LevelFile<T> LoadLevels(const std::filesystem::path& file,
                        LevelFile<T> (*parse)(const std::string&, const std::string&)) {
    // There is one of these for each level type, and it remembers a single file. The parser is not
    // part of the comparison, so a level type should always be loaded with the same one.
    static LastParse<LevelFile<T>> last;
    return last.Get(file, parse, [](const std::string& name, const std::string& message) {
        LevelFile<T> out;
        out.file = name;
        out.error = message;
        return out;
    });
}

// The map parser reports through a bool and two out parameters; this packs them into the single
// value that LastParse can keep, failures included.
struct ParsedMap {
    bool ok = false;
    WorldMapData map;
    std::string error;  // why not, when not ok
};

// On failure `out` is left untouched and `error` says why; on success `error` is left untouched.
bool LoadMap(const std::filesystem::path& file, WorldMapData& out, std::string& error) {
    static LastParse<ParsedMap> last;
    ParsedMap parsed = last.Get(
        file,
        [](const std::string& text, const std::string& name) {
            ParsedMap m;
            m.ok = WorldMap::Parse(text, name, m.map, m.error);
            return m;
        },
        [](const std::string&, const std::string& message) {
            return ParsedMap{false, {}, message};
        });
    if (!parsed.ok) {
        error = parsed.error;
        return false;
    }
    out = std::move(parsed.map);
    return true;
}

/// The enabled packs' levels after the shipped ones, read as the menu reads them (skins too, so a
/// pack refused there for its skins adds no levels here either).
void AddPackLevels(Content& c, const std::vector<ContentPack>& packs) {
    PackContent& content = c.packs;
    content.packs = packs;
    // The three level files are moved into the pack content and moved back at the end. In between,
    // `c.checkpoint`, `c.farming` and `c.transport` must not be read.
    PackLevels::Start(content.levels, std::move(c.checkpoint), std::move(c.farming),
                      std::move(c.transport));
    // Skins are read only when there is more than one pack. If that fails, the list is emptied so
    // no partly read skins remain, and adding the packs goes on with the message in `skinsError`.
    if (packs.size() > 1 &&
        !LoadTractorSkins(DefaultSkinsFile(), content.skins, content.skinsError))
        content.skins.clear();
    PackContentLoader::AddPacks(content);
    PackContentLoader::Report(content.packs);
    PackContentLoader::UseKeys(content);
    PackContentLoader::UseModels(content);
    c.checkpoint = std::move(content.levels.checkpoint.file);
    c.farming = std::move(content.levels.farming.file);
    c.transport = std::move(content.levels.transport.file);
}

Content LoadContent(const GamePlayAssets& assets) {
    Content c;
    const auto& dir = assets.levelsDir;
    c.checkpoint =
        LoadLevels(dir / LevelLoader::FileNameOf(keys::kCheckpoint), LevelLoader::ParseCheckpoint);
    c.farming =
        LoadLevels(dir / LevelLoader::FileNameOf(keys::kFarming), LevelLoader::ParseFarming);
    c.transport =
        LoadLevels(dir / LevelLoader::FileNameOf(keys::kTransport), LevelLoader::ParseTransport);
    c.freeMode =
        LoadLevels(dir / LevelLoader::FileNameOf(keys::kFreeMode), LevelLoader::ParseFreeMode);
    // Has to come before the selection is checked, because a saved level index may point at a
    // pack's level: with 10 shipped levels and 2 from a pack, 10 and 11 are valid too.
    AddPackLevels(c, assets.packs);
    std::string error;
    // Every mode needs the map and the tractors, so a failure in either ends the loading here and
    // is reported ahead of any problem with the chosen level.
    if (!LoadMap(assets.mapFile, c.map, error)) {
        c.problem = error;
        return c;
    }
    if (!LoadTractorSpecs(assets.tractorsFile, c.tractors, error)) {
        c.problem = error;
        return c;
    }
    // Pack tractors are merged in before the range check below, so they count as valid choices.
    c.tractors = PackContentLoader::Tractors(std::move(c.tractors), c.packs);
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    const int level = Prefs::GetInt(keys::kSelectedLevel);
    // Free mode ignores the saved level and checks index 0, the one its area is built from.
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
        // The saved number is checked against the final list: with 4 tractors 0 to 3 pass, while
        // -1 and 4 are refused. This runs only when the level is fine, so a level problem is shown
        // first.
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
    // The position in the file is passed on as the level's index, and the returned list keeps the
    // same order.
    for (size_t i = 0; i < file.levels.size(); ++i)
        out.push_back(build(world, int(i), file.levels[i]));
    return out;
}

// Creates an effect that waits hidden until something activates it. A positive `hideAfter` adds a
// timed ObjectDisabler; zero or less adds none.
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
    // Keep the order rain, snow, clear: the list carries no names, so its users can tell the skies
    // apart only by position.
    gc.skybox = {Material::Sky("SkyRain", SkyLooks::Get("rain")),
                 Material::Sky("SkySnow", SkyLooks::Get("snow")),
                 Material::Sky("SkyClear", SkyLooks::Get("clear"))};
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

// Brings its own camera and canvas, because nothing else of the scene is built in this case, not
// even the GameController.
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
                   hud::Anchor::Center, {0, -220}, {1400, 120}, 72, ui::kAlert);
    hud::MakeLabel(world, screen, "levelErrorText", problem, hud::Anchor::Center, {0, -40},
                   {1500, 200}, 36);
    auto* error = screen->AddComponent<LevelErrorScreen>();
    hud::MakeButton(world, screen, "HomeBtn", "HOME", hud::Anchor::Center, {0, 180}, {420, 110},
                    ui::kGrey)
        ->onClick.AddListener([error] { error->OnClickHomeBtn(); }, "OnClickHomeBtn");
    // Set after the button is wired, which works because the listener holds the component itself
    // and reads its fields only when clicked.
    error->loadingPanel = BuildLoadingPanel(world, canvas);
}

}  // namespace

// The fields are filled by position, so this order must match their declaration: levels folder,
// map file, tractor file, packs.
GamePlayAssets GamePlayAssets::Shipped() {
    return {LevelLoader::DefaultDir(), WorldMap::DefaultFile(), DefaultTractorFile(),
            PackCatalog::Find()};
}

// Does the full loading and drops everything but the message, which is empty when the selection
// can be played. The saved choice is read afresh on each call, so store it before asking.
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
    controllerObject->AddComponent<WorkArrow>();
    controllerObject->AddComponent<StuckReset>();

    GamePlayWorld map = BuildGamePlayWorld(world, content.map);
    gc->modes = map.modes;
    gc->hutModel = map.hutModel;
    gc->extraEnv = map.extraEnv;
    // A broken free-mode file does not stop the other modes: it is logged and the area is left
    // out. When free mode itself is chosen, LoadContent has already checked level 0.
    if (content.freeMode.ok())
        gc->fmc = BuildFreeModeArea(world, map.modes[1], content.freeMode.levels[0]);
    else
        Log::Error(content.freeMode.error);

    // Levels of all three modes are built, not just the chosen one. Their place in each list
    // matches the index that LoadContent checked, so nothing may be skipped or reordered.
    gc->checkPointLevels = BuildLevels(world, content.checkpoint, BuildCheckpointLevel);
    gc->storyModeLevels = BuildLevels(world, content.farming, BuildFarmingLevel);
    gc->transportModeLevels = BuildLevels(world, content.transport, BuildTransportLevel);

    // Every tractor is built, in the order of the list against which the saved tractor number was
    // checked.
    for (size_t i = 0; i < content.tractors.size(); ++i)
        gc->tractors.push_back(BuildTractor(world, int(i), content.tractors[i]));
    gc->vehicleCamera = BuildVehicleCamera(world);

    BuildSkyAndWeather(world, *gc);
    for (int i = 0; i < 3; ++i)
        gc->confettiFx.push_back(
            Effect(world, "confettiFx." + std::to_string(i), "confetti", false, 2.5f));
    gc->coinsFx = Effect(world, "coinsFx", "coins", false, 2.0f);

    // Comes after the levels, tractors, camera and effects, so the controller passed in already
    // holds them. The roads found while building the map go to the minimap only after this call.
    BuildGamePlayHud(world, *gc);
    gc->minimapRoutes->SetRoads(map.roads);
    AddSceneMusic(world, kDriveLoop, kDriveLoopVolume);
}

}  // namespace furrow
