// Farming benchmarks, played by the autopilot through the real gameplay scene.
//   BM_FieldWorkedEndToEnd   a field of 1,600 cells worked from the first pass to the last cell
//                            with a towed haymaker (which also drops a hay row per cell), one
//                            physics step a frame. Reports the cost of a step (goal: at most
//                            0.2 ms with the tractor, the towed tool and 1,600 cells) and the
//                            extra cost of a step in which a cell is met, per cell.
//   BM_FarmingLevelHeadless  each shipped farming level played headless from the first frame to
//                            the result screen (goal: at least 500x real time); peak RSS.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelLoader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"

namespace furrow {
namespace {

using Clock = std::chrono::steady_clock;

double PeakRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

/// An open map with one farming level: a haymaker to hitch and a 40 x 40 field of 2.5 m cells.
GamePlayAssets BigFieldAssets() {
    const auto dir = std::filesystem::temp_directory_path() / "furrow-bench-big-field";
    std::filesystem::create_directories(dir / "levels");
    std::ofstream(dir / "map.json") << R"({"size": 600, "roads": [
        {"name": "lane", "width": 8, "points": [[0, -150], [0, -40]]}]})";
    std::ofstream(dir / "levels" / "farming.json") << R"({"levels": [{
        "name": "Big Field", "startPos": {"position": [0, 0, -80], "yaw": 0},
        "levelTime": 5000, "levelReward": 100,
        "objectiveText": ["Hitch the haymaker.", "Work the field."],
        "wayPoints": [{"position": [0, 0, -56], "yaw": 0}],
        "introPath": [{"position": [0, 20, -100], "rotation": [20, 0, 0]},
                      {"position": [0, 5, -90], "rotation": [10, 0, 0]}],
        "introSpeed": 40,
        "fields": [{"name": "big", "center": [0, 0, 60], "cellsX": 40, "cellsZ": 40,
                    "cellSize": 2.5, "job": "haymaker"}],
        "machines": [{"kind": "haymaker", "position": [0, 0, -56], "yaw": 0}]}]})";
    GamePlayAssets assets = GamePlayAssets::Shipped();
    // The other modes keep their shipped levels, so the scene is the game's but for the field.
    for (const char* mode : {"checkpoint", "transport", "freemode"}) {
        const std::string file = LevelLoader::FileNameOf(mode);
        std::filesystem::copy_file(assets.levelsDir / file, dir / "levels" / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    assets.levelsDir = dir / "levels";
    assets.mapFile = dir / "map.json";
    return assets;
}

struct Played {
    std::unique_ptr<Store> store = Store::InMemory();
    std::unique_ptr<World> world;
    Played(const char* mode, int level, const GamePlayAssets& assets) {
        Log::SetQuiet(true);
        Prefs::Use(store.get());
        Prefs::SetString("SelectedMode", mode);
        Prefs::SetInt("SelectedLevel", level);
        Prefs::SetInt("SelectedTractor", 0);
        world = std::make_unique<World>(1);
        world->scenes().Register("GamePlay", [assets](World& w) { BuildGamePlayScene(w, assets); });
        world->scenes().LoadScene("GamePlay");
        Autopilot::Of(*world).SetOn(true);
    }
    ~Played() {
        world.reset();
        Prefs::Use(nullptr);
    }
    bool Over() const {
        GameController* gc = GameController::instance;
        return gc->gameCompleteScreen->activeSelf() || gc->gameFailScreen->activeSelf();
    }
};

void BM_FieldWorkedEndToEnd(benchmark::State& state) {
    const GamePlayAssets assets = BigFieldAssets();
    double stepSeconds = 0, contactExtra = 0, steps = 0, contactSteps = 0, cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto played = std::make_unique<Played>("farming", 0, assets);
        Played& game = *played;
        LevelController* level = LevelController::instance;
        state.ResumeTiming();
        // One physics step a frame. Steps that meet a cell are told apart from those that do not,
        // so the cost of a contact is what such a step costs beyond an ordinary one.
        double quiet = 0, busy = 0;
        int64_t quietSteps = 0, busySteps = 0;
        const int64_t limit = int64_t(4000 / 0.02);
        for (int64_t i = 0; i < limit && !game.Over(); ++i) {
            const int before = level->totalCropsCut;
            const auto t0 = Clock::now();
            game.world->Frame(0.02);
            const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
            if (level->totalCropsCut > before && before > 0)
                busy += dt, ++busySteps;
            else if (level->totalCropsCut > 0 && level->totalCropsCut < int(level->crops.size()))
                quiet += dt, ++quietSteps;  // working the field, between cells
        }
        if (level->totalCropsCut < int(level->crops.size()))
            state.SkipWithError("the autopilot did not finish the field");
        const double perQuiet = quietSteps ? quiet / double(quietSteps) : 0;
        stepSeconds += perQuiet;
        contactExtra += busySteps ? (busy - perQuiet * double(busySteps)) : 0;
        steps += double(quietSteps + busySteps);
        contactSteps += double(busySteps);
        cells += double(level->totalCropsCut);
        state.PauseTiming();
        played.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["step_us"] = stepSeconds / n * 1e6;
    state.counters["contact_us"] = cells > 0 ? contactExtra / cells * 1e6 : 0;
    state.counters["steps"] = steps / n;
    state.counters["contact_steps"] = contactSteps / n;
    state.counters["cells"] = cells / n;
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_FieldWorkedEndToEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FarmingLevelHeadless(benchmark::State& state) {
    const int level = int(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Played>("farming", level, GamePlayAssets::Shipped());
        state.ResumeTiming();
        const auto t0 = Clock::now();
        int frames = 0;
        while (!game->Over() && frames < 60 * 900) {
            game->world->Frame(1.0 / 60.0);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        gameSeconds += frames / 60.0;
        state.PauseTiming();
        if (!GameController::instance->gameCompleteScreen->activeSelf())
            state.SkipWithError("the autopilot did not finish the level");
        game.reset();
        state.ResumeTiming();
    }
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["peak_rss_MB"] = PeakRssMB();
}
BENCHMARK(BM_FarmingLevelHeadless)->DenseRange(0, 9)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
