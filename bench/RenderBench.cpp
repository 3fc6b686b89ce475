// Frame time of the showcase farm in a real window (run under xvfb-run for Mesa's software
// renderer; set LP_NUM_THREADS to pick its thread count). Each iteration is one whole frame:
// events, the world's frame, 3D and UI drawing, and the swap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/window/WindowBackend.h"
#include "scenes/RenderShowcase.h"

namespace furrow {
namespace {

void ShowcaseFrame(benchmark::State& state, ShowcaseOptions::Weather weather, int view,
                   bool shadows) {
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
    // Settle: first uploads, weather prewarm.
    for (int i = 0; i < 20; ++i) backend.Step(world, 1.0 / 60.0);
    double drawCalls = 0, triangles = 0, batches = 0;
    for (auto _ : state) {
        backend.Step(world, 1.0 / 60.0);
        const RenderStats& s = backend.renderer()->stats();
        drawCalls += s.drawCalls;
        triangles += double(s.triangles);
        batches += s.batches;
    }
    double n = double(state.iterations());
    state.counters["draw_calls"] = drawCalls / n;
    state.counters["batches"] = batches / n;
    state.counters["triangles"] = triangles / n;
    backend.Close();
}

void BM_ShowcaseClear(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, true); }
void BM_ShowcaseChaseRain(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Rain, 1, true); }
void BM_ShowcaseFieldSnow(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Snow, 2, true); }
void BM_ShowcaseClearNoShadows(benchmark::State& s) { ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, false); }

BENCHMARK(BM_ShowcaseClear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseChaseRain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseFieldSnow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseClearNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace furrow

