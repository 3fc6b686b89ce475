// Frame time of the main menu in a real window (see BenchWindow.h): the showroom with its
// spinning tractors and the main panel, and the garage with its list, stat bars and buttons.
#include <benchmark/benchmark.h>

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
            double drawCalls = 0;
            for (auto _ : state) {
                backend.Step(world, kBenchFrameStep);
                drawCalls += backend.renderer()->stats().drawCalls;
            }
            state.counters["draw_calls"] = drawCalls / double(state.iterations());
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
