// Frame time of the showcase farm and of the gameplay scene in a real window (run under xvfb-run for Mesa's software
// renderer; set LP_NUM_THREADS to pick its thread count). Each iteration is one whole frame:
// events, the world's frame, 3D and UI drawing, and the swap.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "app/Autopilot.h"
#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayScene.h"
#include "platform/core/World.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/WindowBackend.h"
#include "scenes/RenderShowcase.h"

namespace furrow {
namespace {

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

/// Knobs for trying settings without a rebuild: FURROW_SHADOW_MAP (texels), FURROW_SHADOWS=0,
/// FURROW_BENCH_SIZE (window width, 16:9), FURROW_RENDER_SCALE (0.25..1).
void ApplyEnvironment(WindowOptions& wo) {
    if (const char* s = std::getenv("FURROW_SHADOW_MAP")) wo.shadowMapSize = std::atoi(s);
    if (const char* s = std::getenv("FURROW_SHADOWS")) wo.shadows = std::atoi(s) != 0;
    if (const char* s = std::getenv("FURROW_BENCH_SIZE")) {
        wo.width = std::max(320, std::atoi(s));
        wo.height = wo.width * 9 / 16;
    }
    if (const char* s = std::getenv("FURROW_RENDER_SCALE")) wo.renderScale = float(std::atof(s));
}

void ShowcaseFrame(benchmark::State& state, ShowcaseOptions::Weather weather, int view,
                   bool shadows, bool adaptive = false) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Log::SetQuiet(true);
    World world;
    ShowcaseOptions o;
    o.weather = weather;
    o.view = view;
    BuildRenderShowcase(world, o);
    WindowOptions wo;
    wo.width = 1280;
    wo.height = 720;
    wo.vsync = false;
    wo.shadows = shadows;
    wo.audio = false;
    wo.adaptiveResolution = adaptive;
    if (const char* s = std::getenv("FURROW_RENDER_SCALE")) wo.renderScale = float(std::atof(s));
    if (const char* s = std::getenv("FURROW_SHADOW_MAP")) wo.shadowMapSize = std::atoi(s);
    if (const char* s = std::getenv("FURROW_BENCH_SIZE")) {
        wo.width = std::atoi(s);
        wo.height = wo.width * 9 / 16;
    }
    WindowBackend backend(wo);
    if (!backend.Open(world)) {
        state.SkipWithError("no OpenGL 3.3 window");
        return;
    }
    // Settle: first uploads, weather prewarm, and the resolution finding its level.
    for (int i = 0; i < (adaptive ? 300 : 20); ++i) backend.Step(world, 1.0 / 60.0);
    double drawCalls = 0, triangles = 0, batches = 0;
    double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        backend.Step(world, 1.0 / 60.0);
        const RenderStats& s = backend.renderer()->stats();
        drawCalls += s.drawCalls;
        triangles += double(s.triangles);
        batches += s.batches;
    }
    double n = double(state.iterations());
    // All threads of the process (the software rasteriser's too): the work a frame costs,
    // whatever else the machine is doing.
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 / n;
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["batches"] = batches / n;
    state.counters["triangles"] = triangles / n;
    state.counters["render_scale"] = backend.renderScale();
    backend.Close();
}

void BM_ShowcaseClear(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, true); }
void BM_ShowcaseChaseRain(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Rain, 1, true); }
void BM_ShowcaseFieldSnow(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Snow, 2, true); }
void BM_ShowcaseClearNoShadows(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, false); }
void BM_ShowcaseChaseRainAdaptive(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Rain, 1, true, true); }

BENCHMARK(BM_ShowcaseClear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseChaseRain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseFieldSnow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseClearNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseChaseRainAdaptive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

/// Checkpoint level 1 of the real gameplay scene, driven by the autopilot, with its HUD and
/// minimap, in the weather given.
void GamePlayFrame(benchmark::State& state, const char* weather, bool adaptive) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    Log::SetQuiet(true);
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    Prefs::SetString("SelectedMode", "checkpoint");
    Prefs::SetInt("SelectedLevel", 0);
    Prefs::SetInt("SelectedTractor", 0);
    Prefs::SetString("SelectedWeather", weather);
    {
        World world;
        world.scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        world.scenes().LoadScene("GamePlay");
        Autopilot::Of(world).SetOn(true);
        WindowOptions wo;
        wo.vsync = false;
        wo.audio = false;
        wo.adaptiveResolution = adaptive;
        ApplyEnvironment(wo);
        WindowBackend backend(wo);
        if (!backend.Open(world)) {
            state.SkipWithError("no OpenGL 3.3 window");
        } else {
            for (int i = 0; i < (adaptive ? 300 : 30); ++i) backend.Step(world, 1.0 / 60.0);
            // FURROW_PASS_TIMES=1 adds each pass's milliseconds (every pass waited for, so
            // the frame time itself is then slower than a real frame).
            GlPassTimer& passes = backend.renderer()->passTimer();
            passes.SetOn(std::getenv("FURROW_PASS_TIMES") != nullptr);
            double drawCalls = 0, triangles = 0, particles = 0;
            double cpuStart = ProcessCpuSeconds();
            for (auto _ : state) {
                backend.Step(world, 1.0 / 60.0);
                drawCalls += backend.renderer()->stats().drawCalls;
                triangles += double(backend.renderer()->stats().triangles);
                particles += double(backend.renderer()->stats().particles);
            }
            double n = double(state.iterations());
            state.counters["draw_calls"] = drawCalls / n;
            state.counters["triangles"] = triangles / n;
            state.counters["particles"] = particles / n;
            state.counters["render_scale"] = backend.renderScale();
            state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuStart) * 1000.0 / n;
            for (const auto& [pass, ms] : passes.Averages()) state.counters["ms_" + pass] = ms;
            backend.Close();
        }
    }
    Prefs::Use(nullptr);
}

void BM_GamePlayClear(benchmark::State& s) { GamePlayFrame(s, "sunny", false); }
void BM_GamePlayRain(benchmark::State& s) { GamePlayFrame(s, "rainy", false); }
void BM_GamePlaySnow(benchmark::State& s) { GamePlayFrame(s, "snow", false); }
void BM_GamePlayClearAdaptive(benchmark::State& s) { GamePlayFrame(s, "sunny", true); }
BENCHMARK(BM_GamePlayClear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GamePlayRain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GamePlaySnow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GamePlayClearAdaptive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace furrow

