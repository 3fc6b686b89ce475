// Free mode with its saved game on a slow disk: every coin the crops pay is a write to the saved
// game, and a busy disk takes tens of milliseconds (at times a second) to sync one.
//   BM_FreeModeFramesWithCommits/0  the frame waits for the disk after it wrote (as when every
//                                   write committed before it returned)
//   BM_FreeModeFramesWithCommits/1  the frame hands its writes to the store's writer thread
// Each plays 60 s of free mode with the autopilot in 1/60 s frames, every sync taking 30 ms, and
// reports the frame-time distribution (max, p99, frames over 33 ms) and the commits made.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "game/autopilot/Autopilot.h"
#include "game/flow/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"
#include "tests/platform/store/FaultyDiskVfs.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void BM_FreeModeFramesWithCommits(benchmark::State& state) {
    Log::SetQuiet(true);
    const bool frameWaits = state.range(0) == 0;
    std::vector<double> frameMs;
    int64_t commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string dir = (fs::temp_directory_path() / "furrow-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        {
            test::FaultyDiskVfs slowDisk;
            slowDisk.SetSyncDelay(std::chrono::milliseconds(30));
            std::string error;
            auto store = Store::Open(dir, error);
            if (!store) {
                state.SkipWithError(error.c_str());
                return;
            }
            store->SetLastGoodInterval(1e9);
            Prefs::Use(store.get());
            Prefs::SetString(keys::kSelectedMode, keys::kFreeMode);
            Prefs::SetInt(keys::kSelectedLevel, 0);
            Prefs::SetInt(keys::kSelectedTractor, 0);
            store->Save();
            auto world = std::make_unique<World>(1);
            world->scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
            world->scenes().LoadScene("GamePlay");
            Autopilot::Of(*world).SetOn(true);
            const uint64_t ticketAtStart = store->ticket();
            state.ResumeTiming();
            for (int frame = 0; frame < 60 * 60; ++frame) {
                const uint64_t before = store->ticket();
                const auto t0 = Clock::now();
                world->Frame(1.0 / 60.0);
                if (frameWaits && store->ticket() != before) store->Save();
                frameMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            state.PauseTiming();
            commits += int64_t(store->ticket() - ticketAtStart);
            world.reset();
            Prefs::Use(nullptr);
            store.reset();
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto over =
        std::count_if(frameMs.begin(), frameMs.end(), [](double ms) { return ms > 33; });
    state.counters["max_ms"] = frameMs.empty() ? 0 : frameMs.back();
    state.counters["p99_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() * 99 / 100];
    state.counters["over_33ms"] = double(over) / double(state.iterations());
    state.counters["writes"] = double(commits) / double(state.iterations());
}
BENCHMARK(BM_FreeModeFramesWithCommits)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
