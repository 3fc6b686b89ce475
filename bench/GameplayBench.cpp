// Gameplay scene benchmarks.
//   BM_GamePlaySceneBuild      building the whole "GamePlay" scene (goal: under 100 ms)
//   BM_CheckpointLevelHeadless a whole checkpoint level played headless by the autopilot with
//                              physics, in 1/60 s frames (goal: at least 100x real time);
//                              also reports the peak resident memory of the process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"

namespace furrow {
namespace {

// Writes the choice through Prefs, so a store must already be in use; both benchmarks call it
// before they load the scene. Levels count from zero: 8 is level 9.
void Select(int level) {
    Prefs::SetString("SelectedMode", "checkpoint");
    Prefs::SetInt("SelectedLevel", level);
    Prefs::SetInt("SelectedTractor", 0);
}

// Only LoadScene is timed: making the world, registering the scene and destroying the world happen
// while the clock is paused. All iterations share one in-memory store.
void BM_GamePlaySceneBuild(benchmark::State& state) {
    Log::SetQuiet(true);
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    Select(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>(1);
        world->scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        state.ResumeTiming();
        world->scenes().LoadScene("GamePlay");
        benchmark::DoNotOptimize(GameController::instance);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    // Prefs lets go of the store before the local unique_ptr frees it on return.
    Prefs::Use(nullptr);
}
BENCHMARK(BM_GamePlaySceneBuild)->Unit(benchmark::kMillisecond);

void BM_CheckpointLevelHeadless(benchmark::State& state) {
    Log::SetQuiet(true);
    const int level = int(state.range(0));
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = Store::InMemory();
        Prefs::Use(store.get());
        Select(level);
        auto world = std::make_unique<World>(1);
        world->scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        world->scenes().LoadScene("GamePlay");
        Autopilot::Of(*world).SetOn(true);
        // The screens come from the scene just loaded, so the pointers are fetched anew in each
        // iteration and not used after world.reset().
        GameObject* done = GameController::instance->gameCompleteScreen;
        GameObject* fail = GameController::instance->gameFailScreen;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        int frames = 0;
        // Stops at whichever end screen shows first, or after 36000 frames, ten minutes of game
        // time, so a stuck autopilot cannot hang the run.
        while (!done->activeSelf() && !fail->activeSelf() && frames < 60 * 600) {
            world->Frame(1.0 / 60.0);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        gameSeconds += frames / 60.0;
        // A failed level and a run out of frames both land here.
        if (!done->activeSelf()) state.SkipWithError("the autopilot did not finish the level");
        state.PauseTiming();
        world.reset();
        Prefs::Use(nullptr);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    // 120 game seconds played in 0.8 wall seconds give 150.
    state.counters["x_realtime"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    // Linux gives ru_maxrss in kilobytes, so 204800 shows as 200. It is the peak of the whole
    // process, earlier benchmarks included.
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
}
// Level 1 (shortest) and level 9 (the longest lap of the ring).
BENCHMARK(BM_CheckpointLevelHeadless)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
