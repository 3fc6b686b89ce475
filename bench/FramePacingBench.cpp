// Frame pacing in a real window: a long stretch of play as a player has it, from the first
// frame of the level (so first uses, bursts and copies are in it), with the worst frames rather
// than the mean. Played by the autopilot at a steady 60 frames a second of game time.
//   BM_FramePacing/0  farming level 10 (the harvest)
//   BM_FramePacing/1  free mode
// FURROW_PACING_SECONDS sets the stretch in real seconds (default 180). Reports the median, p99
// and longest frame, the frames over 33 ms, and where in the run the three longest fell;
// FURROW_PACING_LOG=1 also prints every frame over 33 ms with the game time it drew (and, with
// FURROW_PASS_TIMES=1, its passes), to line the stalls up with what the game did then.
// bench/render_frame_time.sh pacing runs both at two threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchWindow.h"
#include "game/autopilot/Autopilot.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"

namespace furrow {
namespace {

using Clock = std::chrono::steady_clock;

double PacingSeconds() {
    const char* s = std::getenv("FURROW_PACING_SECONDS");
    const double v = s ? std::atof(s) : 180;
    return v > 0 ? v : 180;
}

void BM_FramePacing(benchmark::State& state) {
    if (!HasDisplay(state)) return;
    Log::SetQuiet(true);
    const bool freeMode = state.range(0) == 1;
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    Prefs::SetString("SelectedMode", freeMode ? "freemode" : "farming");
    Prefs::SetInt("SelectedLevel", freeMode ? 0 : 9);
    Prefs::SetInt("SelectedTractor", 0);
    Prefs::SetString("SelectedWeather", "sunny");
    {
        World world;
        world.scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        world.scenes().LoadScene("GamePlay");
        Autopilot::Of(world).SetOn(true);
        WindowOptions wo = TimedWindowOptions();
        ApplyWindowKnobs(wo);
        WindowBackend backend(wo);
        // One frame to open the window; everything after it counts, the level's first too.
        if (OpenTimedWindow(state, backend, world, 1)) {
            backend.renderer()->passTimer().SetOn(std::getenv("FURROW_PASS_TIMES") != nullptr);
            std::vector<std::pair<double, size_t>> frames;  // milliseconds, frame number
            const double seconds = PacingSeconds();
            // FURROW_PACING_LOG=MS prints the frames over MS instead (1 or less: over 33 ms).
            const char* logAt = std::getenv("FURROW_PACING_LOG");
            const bool log = logAt != nullptr;
            const double logOver = logAt && std::atof(logAt) > 1 ? std::atof(logAt) : 33;
            for (auto _ : state) {
                const auto start = Clock::now();
                while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
                    const auto t0 = Clock::now();
                    if (!backend.Step(world, kBenchFrameStep)) break;
                    frames.emplace_back(
                        std::chrono::duration<double, std::milli>(Clock::now() - t0).count(),
                        frames.size());
                    if (log && frames.back().first > logOver) {
                        std::fprintf(stderr, "slow frame %zu: %.1f ms at %.2f s of game time",
                                     frames.back().second, frames.back().first,
                                     world.clock().time());
                        for (const auto& [pass, ms] : backend.renderer()->passTimer().LastFrame())
                            std::fprintf(stderr, " %s %.1f", pass.c_str(), ms);
                        std::fprintf(stderr, "\n");
                    }
                }
            }
            std::vector<std::pair<double, size_t>> sorted = frames;
            std::sort(sorted.begin(), sorted.end());
            if (!sorted.empty()) {
                const size_t n = sorted.size();
                state.counters["frames"] = double(n);
                state.counters["median_ms"] = sorted[n / 2].first;
                state.counters["p99_ms"] = sorted[n * 99 / 100].first;
                state.counters["max_ms"] = sorted.back().first;
                state.counters["over_33ms"] = double(std::count_if(
                    sorted.begin(), sorted.end(), [](const auto& f) { return f.first > 33; }));
                for (size_t i = 0; i < 3 && i < n; ++i)
                    state.counters["worst" + std::to_string(i + 1) + "_at_frame"] =
                        double(sorted[n - 1 - i].second);
            }
            backend.Close();
        }
    }
    DrivingInput::Player().Clear();
    Prefs::Use(nullptr);
}
BENCHMARK(BM_FramePacing)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace furrow
