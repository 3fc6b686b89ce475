#include "app/Game.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DriveDemo.h"
#include "app/IconPainter.h"
#include "app/PackCheck.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptDriver.h"
#include "app/WindowMemory.h"
#include "game/ads/AdServices.h"
#include "game/autopilot/Autopilot.h"
#include "game/flow/GraphicsPrefs.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/EngineVoice.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelLoader.h"
#include "game/menu/Settings.h"
#include "game/packs/PackCatalog.h"
#include "game/settings/LanguageSetting.h"
#include "game/settings/SettingsPages.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/QualityProbe.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/window/ErrorBox.h"
#include "platform/window/Window.h"
#include "platform/window/WindowBackend.h"
#include "scenes/BuildList.h"
#include "scenes/GamePlayScene.h"
#include "scenes/PackContent.h"
#include "scenes/TractorSkins.h"
#include "scenes/models/EngineSound.h"

namespace furrow {
namespace {

/// The store stays in use for exactly as long as the game runs.
struct PrefsScope {
    explicit PrefsScope(Store* s) { Prefs::Use(s); }
    ~PrefsScope() { Prefs::Use(nullptr); }
};

// The game's id on the app stores; its store page is found by it.
constexpr const char* kPackageIdentifier = "com.furrow.tractorfarming";

/// A start-up error: on stderr, and in a message box when a player started the game (no script,
/// a window), since a desktop launcher shows no terminal.
int StartupError(const CommandLine& options, const std::string& message, int status) {
    std::fprintf(stderr, "furrow: %s\n", message.c_str());
    if (!options.headless && options.script.empty()) ShowErrorBox("Furrow cannot start", message);
    return status;
}

/// What a complete content folder holds; a folder without one of these is refused at start.
const std::vector<std::string> kRequiredContent = {"levels",
                                                   "world/map.json",
                                                   "world/tractors.json",
                                                   "ads/network.json",
                                                   "ads/ad_units.json",
                                                   "menu/menu.json",
                                                   "menu/skins.json",
                                                   "models",
                                                   "fonts",
                                                   "sounds"};

/// The packs that come with the game: beside the content when installed, else through the link
/// the build writes beside the executable.
std::filesystem::path PacksWithTheGame() {
    std::error_code ec;
    const std::filesystem::path installed = ContentFolder::File("packs");
    if (std::filesystem::is_directory(installed, ec)) return installed;
    const std::filesystem::path exe = ContentFolder::RunningExecutable();
    return exe.empty() ? std::filesystem::path() : exe.parent_path() / "furrow-packs";
}

/// `--level MODE:INDEX`: stores the choice the menu would make and names the scene to open.
bool SelectLevel(const std::string& level, std::string& error) {
    const size_t colon = level.find(':');
    const std::string mode = level.substr(0, colon), indexText = level.substr(colon + 1);
    int index = -1;
    if (!NumberText::Whole(indexText, index, 0)) {
        error = "--level needs a level index from 0, not '" + indexText + "'";
        return false;
    }
    if (mode != keys::kFarming && mode != keys::kTransport && mode != keys::kCheckpoint &&
        mode != keys::kFreeMode) {
        error = "--level: unknown mode '" + mode + "' (farming, transport, checkpoint, freemode)";
        return false;
    }
    if (mode == keys::kFreeMode && index != 0) {
        error = "--level " + level + ": free mode has one area; use freemode:0";
        return false;
    }
    if (index >= int(LevelLoader::kMaxLevels)) {
        error = "--level " + level + ": a mode has at most " +
                std::to_string(LevelLoader::kMaxLevels) + " levels (index 0 to " +
                std::to_string(LevelLoader::kMaxLevels - 1) + ")";
        return false;
    }
    Prefs::Group choice;  // the mode and its level from the same start
    Prefs::SetString(keys::kSelectedMode, mode);
    Prefs::SetInt(keys::kSelectedLevel, index);
    return true;
}

ScriptHooks MakeScriptHooks(World& world) {
    ScriptHooks hooks;
    hooks.analyticsEvents = [] { return Analytics::SentEventNames(); };
    hooks.autopilot = [&world](bool on, bool keyboard) {
        Autopilot::Of(world).SetOn(
            on, keyboard ? Autopilot::Driver::Keyboard : Autopilot::Driver::Exact);
    };
    hooks.placed = [](GameObject& object) {
        // A placed vehicle starts at rest where the script put it.
        if (auto* body = object.GetComponent<RigidBody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
    };
    return hooks;
}

/// 0..1 for the engine hum: the speed of the tractor in use against its top speed.
float EngineLevel() {
    GameController* gc = GameController::instance;
    GameObject* tractor = gc ? gc->tractor() : nullptr;
    auto* vc = tractor && tractor->activeInHierarchy() ? tractor->GetComponent<VehicleController>()
                                                       : nullptr;
    if (!vc || !vc->isControllerOn()) return -1;
    const float top = vc->settings.topSpeedKmh > 0 ? vc->settings.topSpeedKmh : 1;
    return std::min(1.0f, std::fabs(vc->speedKmh()) / top);
}

/// Runs the window's loop like WindowBackend::Run; on the first start it also measures a few
/// frames of the main menu and picks the quality preset that fits the machine.
int RunMeasuringFirstStart(World& world, WindowBackend& backend) {
    if (!backend.Open(world)) return 1;
    QualityProbe probe;
    backend.timeWork = true;
    backend.SetAdaptiveResolution(false);  // the measure is of the full picture
    while (backend.Step(world)) {
        if (probe.done() || world.scenes().activeSceneName() != "MainMenu") continue;
        if (!probe.AddFrame(backend.lastWorkSeconds() * 1000.0)) continue;
        const QualityPreset preset = QualityProbe::PresetFor(probe.medianMs());
        char line[96];
        std::snprintf(line, sizeof line, "graphics: the menu frame takes %.1f ms; quality %s",
                      probe.medianMs(), GraphicsOptions::Name(preset));
        Log::Info(line);
        GraphicsSettings& graphics = GraphicsSettings::Of(world);
        graphics.ApplyPreset(preset);
        GraphicsPrefs::Save(graphics.applied());  // also when the pick is what was in effect
        backend.timeWork = false;
        backend.SetAdaptiveResolution(true);
    }
    backend.Close();
    return 0;
}

/// The game in a window; a script, if given, is played one line per frame as it needs them, and
/// a replay one recorded frame per frame at its recorded time step.
int RunInWindow(World& world, const CommandLine& options, ReplayPlayer* replay) {
    WindowOptions wo;
    // A player gets the window back as it was left; a script or replay always opens the same one.
    const bool remembered = options.script.empty() && !replay;
    if (remembered) WindowMemory::Restore(wo);
    if (options.windowWidth && options.windowHeight) {
        // An asked-for size is a window of that size.
        wo.width = *options.windowWidth;
        wo.height = *options.windowHeight;
        wo.fullscreen = false;
    }
    if (options.fullscreen) wo.fullscreen = true;
    // The graphics options as stored; the window's own memory and the command line decide
    // fullscreen, as they always have.
    GraphicsSettings& graphics = GraphicsSettings::Of(world);
    GraphicsOptions chosen = graphics.applied();
    chosen.fullscreen = wo.fullscreen;
    graphics.Restore(chosen);
    wo.shadows = chosen.shadows != ShadowQuality::Off;
    wo.shadowMapSize = chosen.shadowMapSize();
    wo.iconSize = 64;
    wo.iconRgba = IconPainter::Paint(wo.iconSize);
    // Played by a person, the picture gives way before the frame rate does on slow machines;
    // scripts keep full resolution so their screenshots repeat.
    wo.adaptiveResolution = remembered;
    if (!options.script.empty()) wo.fixedFrameDelta = ScriptDriver::kFrameSeconds;
    if (options.frames) wo.maxFrames = *options.frames;
    WindowBackend backend(wo);
    backend.onFocusChanged = [&world](bool foreground) {
        if (auto* network = world.GetSystem<AdNetwork>())
            network->NotifyAppState(foreground ? AppState::Foreground : AppState::Background);
    };
    backend.drone = EngineSound::Load();
    backend.droneLevel = EngineLevel;
    backend.droneSource = []() -> const DroneSound* {
        GameController* gc = GameController::instance;
        GameObject* tractor = gc ? gc->tractor() : nullptr;
        auto* voice = tractor ? tractor->GetComponent<EngineVoice>() : nullptr;
        return voice && voice->sound.clip ? &voice->sound : nullptr;
    };
    if (remembered) backend.onClose = WindowMemory::Keep;
    if (replay) {
        if (!backend.Open(world)) return 1;
        while (!replay->done() && backend.Step(world, replay->nextDt())) {
        }
        backend.Close();
        return 0;
    }
    if (options.script.empty()) {
        const bool measure = remembered && !GraphicsPrefs::HasChoice() && !options.frames;
        return measure ? RunMeasuringFirstStart(world, backend) : backend.Run(world);
    }
    if (!backend.Open(world)) {
        std::fprintf(stderr, "furrow: no window could be opened (see the log above)\n");
        return 1;
    }
    int status = 0;
    {
        ScriptHooks hooks = MakeScriptHooks(world);
        hooks.screenshot = [&backend](const std::string& file, std::string& error) {
            if (backend.SaveScreenshot(file)) return true;
            error = "the screenshot could not be written to " + file;
            return false;
        };
        hooks.windowSize = [&backend](int w, int h) {
            if (backend.window()) backend.window()->SetSize(w, h);
        };
        ScriptDriver driver(world, hooks);
        if (!driver.LoadFile(options.script)) {
            backend.Close();
            return 2;
        }
        while (driver.Step())
            if (!backend.Step(world, ScriptDriver::kFrameSeconds)) break;
        status = driver.finished() ? driver.exitStatus() : 1;
    }
    backend.Close();
    return status;
}

/// What a recorded or replayed run ends with, on one line, so two runs can be compared.
void PrintEndState(World& world) {
    const GameController* gc = GameController::instance;
    auto shown = [](const GameObject* o) {
        return o && o->activeInHierarchy() ? "shown" : "hidden";
    };
    std::string tractor = "none";
    if (const GameObject* t = gc ? gc->tractor() : nullptr) {
        const Vec3 p = t->transform().position();
        char at[96];
        std::snprintf(at, sizeof at, "(%.4f, %.4f, %.4f)", p.x, p.y, p.z);
        tractor = at;
    }
    const auto* consent = world.GetSystem<ConsentInformation>();
    const std::string answer = consent ? consent->rememberedChoice() : "";
    std::printf(
        "end of run: frame %lld, scene %s, result screen %s, fail screen %s, Cash %d, "
        "tractor at %s, consent %s\n",
        static_cast<long long>(world.clock().frameCount()),
        world.scenes().activeSceneName().c_str(), gc ? shown(gc->gameCompleteScreen) : "-",
        gc ? shown(gc->gameFailScreen) : "-", Prefs::GetInt(keys::kCash), tractor.c_str(),
        answer.empty() ? "not answered" : answer.c_str());
}

/// A timed level played by the autopilot, headless: runs until the result or the fail screen
/// shows, then says which and how much time was left; 0 for a finished level, 1 otherwise.
int PlayToTheEnd(World& world, const std::string& level) {
    GameController* gc = nullptr;
    for (int64_t i = 0; i < int64_t(60) * 60 * 30 && !world.quitRequested(); ++i) {
        world.Frame(1.0 / 60.0);
        gc = GameController::instance;
        if (gc && (gc->gameCompleteScreen->activeSelf() || gc->gameFailScreen->activeSelf())) break;
    }
    const bool won = gc && gc->gameCompleteScreen->activeSelf();
    std::printf("furrow: %s %s after %.1f s, %.1f s left\n", level.c_str(),
                won ? "finished" : "not finished", world.clock().time(),
                gc ? std::max(0.0f, gc->levelTimer) : 0.0f);
    return won ? 0 : 1;
}

/// The packs that are on and sound, by name and version, in the order they were found.
std::vector<std::pair<std::string, std::string>> PacksInUse() {
    std::vector<std::pair<std::string, std::string>> out;
    const PackContent content = PackContentLoader::Load();
    for (size_t i = 1; i < content.packs.size(); ++i) {
        const ContentPack& p = content.packs[i];
        if (p.enabled && p.problem.empty()) out.emplace_back(p.manifest.name, p.manifest.version);
    }
    return out;
}

/// The game on an open store; the world is gone when this returns, so its last writes are in.
/// A replay passes its start and frames; the services then start as they did in the recording.
int Play(const CommandLine& options, const std::filesystem::path& dataDir,
         const ReplayStart* replayStart, std::vector<ReplayFrame>* replayFrames) {
    std::string error;
    ReplayStart start;
    start.seed = options.seed;
    start.level = options.level;
    start.ads = options.ads;
    start.prefs = Prefs::store()->entries();
    start.playerAnswers = replayStart ? replayStart->playerAnswers : !options.headless;
    if (!options.record.empty()) start.packs = PacksInUse();
    World world(options.seed);
    RegisterScenes(world);
    AdServicesOptions ads;
    ads.dataDir = dataDir;
    ads.adsMode = options.ads;
    ads.playerClosesOverlays = start.playerAnswers;
    if (!ConsentInformation::MayReadAnswer(dataDir, error) || !InstallAdServices(world, ads, error))
        return StartupError(options, error, 1);
    if (auto* consent = world.GetSystem<ConsentInformation>()) {
        if (replayStart) consent->Restore(replayStart->consent);
        start.consent = consent->rememberedChoice();
    }

    // What the player set last time holds from the first frame: volumes, keys and steering, a
    // muted game starts muted, and each tractor wears the paint chosen for it.
    // The graphics options come first: the settings rows then find them in effect.
    GraphicsSettings& graphics = GraphicsSettings::Of(world);
    graphics.Restore(GraphicsPrefs::Load());
    graphics.onChange = GraphicsPrefs::Save;
    ApplyStoredSettings();
    Settings::ApplyStoredVolume();
    LanguageSetting::ApplyStored();
    ApplyStoredSkins(world);

    if (!options.level.empty()) {
        if (!SelectLevel(options.level, error)) {
            std::fprintf(stderr, "furrow: %s\n", error.c_str());
            return 2;
        }
        // Headless, a level that cannot start is a failed run, not an empty success; the window
        // shows the reason on the bad-data screen instead (and a script checks what it expects).
        if (options.headless && options.script.empty()) {
            const std::string problem = GamePlaySelectionProblem(GamePlayAssets::Shipped());
            if (!problem.empty()) {
                std::fprintf(stderr, "furrow: the level cannot start: %s\n", problem.c_str());
                return 1;
            }
        }
        world.scenes().LoadScene("GamePlay");
    } else {
        world.scenes().LoadScene(0);
    }
    if (options.autopilot)
        Autopilot::Of(world).SetOn(true, options.autopilotKeyboard ? Autopilot::Driver::Keyboard
                                                                   : Autopilot::Driver::Exact);
    ReplayPlayer* replay =
        replayFrames ? world.AddSystem<ReplayPlayer>(std::move(*replayFrames)) : nullptr;
    ReplayRecorder* recorder = nullptr;
    if (!options.record.empty()) {
        recorder = world.AddSystem<ReplayRecorder>(options.record, start);
        if (!recorder->ok()) {
            std::fprintf(stderr, "furrow: %s\n", recorder->error().c_str());
            return 2;
        }
    }

    int status = 0;
    if (!options.headless) {
        status = RunInWindow(world, options, replay);
    } else if (!options.script.empty()) {
        status = ScriptDriver(world, MakeScriptHooks(world)).RunFile(options.script);
    } else if (replay) {
        while (!replay->done() && !world.quitRequested()) world.Frame(replay->nextDt());
    } else if (options.autopilot && !options.frames && !options.level.empty() &&
               Prefs::GetString(keys::kSelectedMode) != keys::kFreeMode) {
        status = PlayToTheEnd(world, options.level);
    } else {
        const int64_t frames = options.frames.value_or(options.autopilot ? 60 * 300 : 600);
        for (int64_t i = 0; i < frames && !world.quitRequested(); ++i) world.Frame(1.0 / 60.0);
    }
    if (replay || recorder) PrintEndState(world);
    if (recorder && !recorder->ok()) {
        // The run was cut short at the write that failed; a recording with a hole is no replay.
        std::fprintf(stderr, "furrow: %s\n", recorder->error().c_str());
        return status == 0 ? 1 : status;
    }
    return status;
}

/// Says why the packs on now are not the ones the replay was recorded with; empty when they are.
std::string PackMismatch(const ReplayStart& start) {
    const auto now = PacksInUse();
    auto find = [](const auto& list, const std::string& name) {
        return std::find_if(list.begin(), list.end(),
                            [&](const auto& p) { return p.first == name; });
    };
    for (const auto& [name, version] : start.packs) {
        auto here = find(now, name);
        if (here == now.end())
            return "the replay was recorded with pack " + name + " " + version +
                   ", which is missing or off here";
        if (here->second != version)
            return "the replay was recorded with pack " + name + " " + version +
                   "; the pack here is version " + here->second;
    }
    for (const auto& [name, version] : now)
        if (find(start.packs, name) == start.packs.end())
            return "the replay was recorded without pack " + name + " " + version +
                   ", which is on here";
    return "";
}

/// --replay: the recorded run again, on a saved game made from the recording's (in memory, so
/// the player's own is never touched) and a data folder of its own for the services.
int Replay(CommandLine options) {
    std::string error;
    if (!options.record.empty() || !options.script.empty() || !options.level.empty() ||
        options.autopilot) {
        std::fprintf(stderr,
                     "furrow: --replay takes the seed, the level and every input from its file; "
                     "it does not go with --record, --script, --level or --autopilot\n");
        return 2;
    }
    ReplayStart start;
    std::vector<ReplayFrame> frames;
    if (!ReplayFile::Read(options.replay, start, frames, error)) {
        std::fprintf(stderr, "furrow: %s\n", error.c_str());
        return 2;
    }
    options.seed = start.seed;
    options.level = start.level;
    options.ads = start.ads;
    std::unique_ptr<Store> store = Store::InMemory();
    for (const auto& [key, value] : start.prefs) {
        if (const auto* i = std::get_if<int32_t>(&value))
            store->SetInt(key, *i);
        else
            store->SetString(key, std::get<std::string>(value));
    }
    std::string dir = (std::filesystem::temp_directory_path() / "furrow-replay-XXXXXX").string();
    if (!mkdtemp(dir.data()))
        return StartupError(options, "no folder for the replay's services", 1);
    PrefsScope prefs(store.get());
    // The recorded saved game says which packs are on; they must be the ones recorded.
    if (const std::string mismatch = PackMismatch(start); !mismatch.empty()) {
        std::fprintf(stderr, "furrow: %s; the replay is refused\n", mismatch.c_str());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        return 2;
    }
    const int status = Play(options, dir, &start, &frames);
    Analytics::Flush();  // its events are written before their folder goes
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}

/// --check-pack: the pack checked on a saved game in memory, its levels played headless by the
/// autopilot, with a data folder of its own for the services.
int CheckPackRun(CommandLine options) {
    if (!options.replay.empty() || !options.record.empty() || !options.script.empty() ||
        !options.level.empty()) {
        std::fprintf(stderr,
                     "furrow: --check-pack does not go with --replay, --record, --script or "
                     "--level\n");
        return 2;
    }
    std::unique_ptr<Store> store = Store::InMemory();
    PrefsScope prefs(store.get());
    std::string dir = (std::filesystem::temp_directory_path() / "furrow-check-XXXXXX").string();
    if (!mkdtemp(dir.data())) return StartupError(options, "no folder for the check's services", 1);
    options.headless = true;
    options.autopilot = true;
    options.ads = options.ads.empty() ? "nofill" : options.ads;
    const int status = CheckPack(options.checkPack, [&](const std::string& level) {
        CommandLine run = options;
        run.level = level;
        return Play(run, dir, nullptr, nullptr);
    });
    Analytics::Flush();  // its events are written before their folder goes
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}

}  // namespace

int FinishRun(Store& store, int status) {
    const size_t lost = store.Close();
    if (lost == 0) return status;
    std::fprintf(
        stderr, "furrow: progress was lost: the disk refused %zu value(s) of the saved game '%s'\n",
        lost, store.file().c_str());
    return status == 0 ? 1 : status;
}

int RunGame(const CommandLine& options) {
    const char* logLevel = std::getenv("FURROW_LOG");
    Log::SetVerbose(options.verbose || (logLevel && std::string(logLevel) == "debug"));
    std::string error;
    if (!ContentFolder::Resolve(options.assets, kRequiredContent, error))
        return StartupError(options, error, 1);
    Log::Info("content folder: " + ContentFolder::Root().string());
    DeviceSettings device = Device::settings();
    device.packageIdentifier = kPackageIdentifier;
    Device::Configure(device);
    if (!options.demo.empty()) {
        World world(options.seed);
        if (options.demo == "drive") return RunDriveDemo(world);
        std::fprintf(stderr, "furrow: unknown demo '%s' (try: drive)\n", options.demo.c_str());
        return 2;
    }

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::vector<std::filesystem::path> extraPacks(options.packs.begin(), options.packs.end());
    PackCatalog::Configure(dataDir / "packs", extraPacks, PacksWithTheGame());
    if (!options.checkPack.empty()) return CheckPackRun(options);
    if (!options.replay.empty()) return Replay(options);

    std::unique_ptr<Store> store = Store::Open(dataDir, error);
    if (!store) return StartupError(options, error, 1);
    PrefsScope prefs(store.get());
    Log::Info("saved game: " + store->file().string());
    return FinishRun(*store, Play(options, dataDir, nullptr, nullptr));
}

}  // namespace furrow
