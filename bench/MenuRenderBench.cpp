// Frame time of the main menu in a real window (see BenchWindow.h): the showroom with its
// spinning tractors and the main panel, and the garage with its list, stat bars and buttons.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "bench/BenchWindow.h"
#include "game/menu/MenuController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/Store.h"
#include "scenes/MainMenuScene.h"

namespace furrow {
namespace {

void MenuFrame(benchmark::State& state, bool garage) {
    if (!HasDisplay(state)) return;
    Log::SetQuiet(true);
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    {
        World world;
        world.scenes().Register("MainMenu", BuildMainMenuScene);
        world.scenes().LoadScene("MainMenu");
        WindowBackend backend(TimedWindowOptions());
        if (OpenTimedWindow(state, backend, world, 1)) {
            if (garage && MenuController::instance) {
                MenuController& menu = *MenuController::instance;
                menu.mainMenuPanel->SetActive(false);
                menu.OpenGarage(nullptr);
            }
            for (int i = 0; i < 60; ++i) backend.Step(world, kBenchFrameStep);
            // FURROW_PASS_TIMES=1 adds each pass's milliseconds (every pass waited for).
            GlPassTimer& passes = backend.renderer()->passTimer();
            passes.SetOn(std::getenv("FURROW_PASS_TIMES") != nullptr);
            double drawCalls = 0, shadowCalls = 0;
            for (auto _ : state) {
                backend.Step(world, kBenchFrameStep);
                drawCalls += backend.renderer()->stats().drawCalls;
                shadowCalls += backend.renderer()->stats().shadowDrawCalls;
            }
            state.counters["draw_calls"] = drawCalls / double(state.iterations());
            state.counters["shadow_draw_calls"] = shadowCalls / double(state.iterations());
            for (const auto& [pass, ms] : passes.Averages()) state.counters["ms_" + pass] = ms;
            state.counters["peak_MiB"] = PeakMemoryMiB();
            // FURROW_BENCH_SHOT=FILE keeps a picture of the last frame, to see what was timed.
            if (const char* shot = std::getenv("FURROW_BENCH_SHOT")) backend.SaveScreenshot(shot);
            backend.Close();
        }
    }
    Prefs::Use(nullptr);
}

void BM_MainMenuFrame(benchmark::State& s) { MenuFrame(s, false); }
void BM_MainMenuGarageFrame(benchmark::State& s) { MenuFrame(s, true); }
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_MainMenuGarageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace furrow
