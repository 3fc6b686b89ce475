// Frame time of the showcase farm and of the gameplay scene in a real window (see
// BenchWindow.h). Each iteration is one whole frame: events, the world's frame, 3D and UI
// drawing, and the swap.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/BenchWindow.h"
#include "game/autopilot/Autopilot.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Animator.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderStats.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayScene.h"
#include "scenes/models/MachineVisuals.h"
#include "scenes/showcase/RenderShowcase.h"

namespace furrow {
namespace {

/// Times the game's thread has given up the processor so far (waiting for the rasteriser, the
/// X server or a lock): a frame that hands its drawing over and waits more than once or twice
/// shows it here.
double ThreadWaits() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return double(u.ru_nvcsw);
}

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

void ShowcaseFrame(benchmark::State& state, ShowcaseOptions::Weather weather, int view,
                   bool shadows, bool adaptive = false) {
    if (!HasDisplay(state)) return;
    Log::SetQuiet(true);
    World world;
    ShowcaseOptions o;
    o.weather = weather;
    o.view = view;
    BuildRenderShowcase(world, o);
    WindowOptions wo = TimedWindowOptions();
    wo.adaptiveResolution = adaptive;
    ApplyWindowKnobs(wo);
    wo.shadows = shadows;  // each showcase benchmark says whether it has shadows
    WindowBackend backend(wo);
    // Settle: first uploads, weather prewarm, and the resolution finding its level.
    if (!OpenTimedWindow(state, backend, world, adaptive ? 300 : 20)) return;
    double drawCalls = 0, triangles = 0, batches = 0;
    double cpuStart = ProcessCpuSeconds();
    for (auto _ : state) {
        backend.Step(world, kBenchFrameStep);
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

void BM_ShowcaseClear(benchmark::State& s) {
    ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, true);
}
void BM_ShowcaseChaseRain(benchmark::State& s) {
    ShowcaseFrame(s, ShowcaseOptions::Weather::Rain, 1, true);
}
void BM_ShowcaseFieldSnow(benchmark::State& s) {
    ShowcaseFrame(s, ShowcaseOptions::Weather::Snow, 2, true);
}
void BM_ShowcaseClearNoShadows(benchmark::State& s) {
    ShowcaseFrame(s, ShowcaseOptions::Weather::Clear, 0, false);
}
void BM_ShowcaseChaseRainAdaptive(benchmark::State& s) {
    ShowcaseFrame(s, ShowcaseOptions::Weather::Rain, 1, true, true);
}

BENCHMARK(BM_ShowcaseClear)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseChaseRain)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseFieldSnow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseClearNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_ShowcaseChaseRainAdaptive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

/// The harvest level half way through, as a player sees it: half the field harvested (stubble
/// and standing wheat), the harvester at work at the edge of the standing half with its grain
/// pouring and chaff flying, and the tractor towing the trolley round beside the field.
void HalfWayThroughTheHarvest(World& world) {
    world.RunFrames(60 * 14);  // the intro flight is over and the level runs
    GameController* gc = GameController::instance;
    LevelController* level = LevelController::instance;
    if (!gc || !level || level->crops.empty()) return;
    GameObject& lv = level->gameObject();
    GameObject* tractor = gc->tractor();
    GameObject* trolly = lv.FindChild("trolly");
    GameObject* harvester = lv.FindChild("harvester");
    GameObject* field = level->crops.front()->parent();
    if (!tractor || !trolly || !harvester || !field) return;
    const Transform& f = field->transform();
    // The trolley waits beside the field, facing along it; the tractor backs into it, a metre
    // past its stand, as a player does (the hitch then pulls it onto the stand).
    trolly->transform().SetPose(f.TransformPoint({-22, 0, -16}), f.rotation());
    world.RunFrames(30);
    const Transform& stand = trolly->FindChild("tractorPosition")->transform();
    tractor->transform().SetPose(stand.position() - stand.forward() * 1.2f, stand.rotation());
    world.RunFrames(60 * 4);  // hitched, and the controls handed back
    const FieldLooks looks = FieldLooksOf(world);
    const size_t half = level->crops.size() / 2;
    for (size_t i = 0; i < half; ++i) {
        GameObject* cell = level->crops[i];
        cell->child(0)->GetComponent<MeshRenderer>()->SetSharedMaterial(looks.harvestedMat);
        cell->child(1)->SetActive(false);
        cell->child(2)->SetActive(true);
    }
    // The harvester stands in for itself: on show and at work, but not driven.
    harvester->SetActive(true);
    if (auto* vc = harvester->GetComponent<VehicleController>()) vc->SetControllerOn(false);
    if (auto* body = harvester->GetComponent<RigidBody>())
        body->SetConstraints(RigidbodyConstraints::FreezeAll);
    harvester->transform().SetPose(level->crops[half]->transform().position(), f.rotation());
    if (auto* anim = harvester->GetComponent<Animator>()) anim->Play("Loading");
    for (const char* effect : {"Model/Effect", "Model/Harvester/Pipe/seedParticles"})
        if (GameObject* o = harvester->FindChild(effect)) o->SetActive(true);
    DrivingInput::Player().Set(0.4f, 0.1f, 0);  // a wide, slow curve along the field
    world.RunFrames(60 * 2);
}

/// Checkpoint level 1 of the real gameplay scene, driven by the autopilot, with its HUD and
/// minimap, in the weather given; or, with `farming`, the harvest level half way through.
/// `quality` (a QualityPreset) sets the graphics options a player would pick; -1 keeps the
/// window options as they are.
void GamePlayFrame(benchmark::State& state, const char* weather, bool adaptive,
                   bool farming = false, int quality = -1) {
    if (!HasDisplay(state)) return;
    Log::SetQuiet(true);
    auto store = Store::InMemory();
    Prefs::Use(store.get());
    Prefs::SetString("SelectedMode", farming ? "farming" : "checkpoint");
    Prefs::SetInt("SelectedLevel", farming ? 9 : 0);
    Prefs::SetInt("SelectedTractor", 0);
    Prefs::SetString("SelectedWeather", weather);
    {
        World world;
        world.scenes().Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
        world.scenes().LoadScene("GamePlay");
        if (farming)
            HalfWayThroughTheHarvest(world);
        else
            Autopilot::Of(world).SetOn(true);
        WindowOptions wo = TimedWindowOptions();
        wo.adaptiveResolution = adaptive;
        ApplyWindowKnobs(wo);
        if (quality >= 0) {
            GraphicsOptions g = GraphicsOptions::ForPreset(QualityPreset(quality));
            g.vsync = false;
            g.frameRateCap = 0;
            // FURROW_RENDER_SCALE (a share, 0.5..1) tries another render scale in a preset.
            if (const char* scale = std::getenv("FURROW_RENDER_SCALE"))
                g.renderScalePercent = int(std::lround(std::atof(scale) * 100));
            GraphicsSettings::Of(world).Restore(g);
        }
        WindowBackend backend(wo);
        if (OpenTimedWindow(state, backend, world, adaptive ? 300 : 30)) {
            // FURROW_PASS_TIMES=1 adds each pass's milliseconds (every pass waited for, so
            // the frame time itself is then slower than a real frame).
            GlPassTimer& passes = backend.renderer()->passTimer();
            passes.SetOn(std::getenv("FURROW_PASS_TIMES") != nullptr);
            double drawCalls = 0, triangles = 0, particles = 0;
            double cpuStart = ProcessCpuSeconds(), waitsStart = ThreadWaits();
            std::vector<double> frameMs;  // for the pacing: the worst frames, not the mean
            for (auto _ : state) {
                const auto t0 = std::chrono::steady_clock::now();
                backend.Step(world, kBenchFrameStep);
                frameMs.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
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
            state.counters["game_thread_waits"] = (ThreadWaits() - waitsStart) / n;
            for (const auto& [pass, ms] : passes.Averages()) state.counters["ms_" + pass] = ms;
            state.counters["peak_MiB"] = PeakMemoryMiB();
            std::sort(frameMs.begin(), frameMs.end());
            if (!frameMs.empty()) {
                state.counters["max_ms"] = frameMs.back();
                state.counters["p99_ms"] = frameMs[frameMs.size() * 99 / 100];
                state.counters["over_33ms"] = double(std::count_if(
                    frameMs.begin(), frameMs.end(), [](double ms) { return ms > 33; }));
            }
            // FURROW_BENCH_SHOT=FILE keeps a picture of the last frame, to see what was timed.
            if (const char* shot = std::getenv("FURROW_BENCH_SHOT")) backend.SaveScreenshot(shot);
            backend.Close();
        }
    }
    DrivingInput::Player().Clear();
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
void BM_GamePlayFarming(benchmark::State& s) { GamePlayFrame(s, "sunny", false, true); }
BENCHMARK(BM_GamePlayFarming)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// The quality presets (0 Low, 1 Medium, 2 High) on the clear and the rainy checkpoint level and
// on the harvest.
void BM_GamePlayQuality(benchmark::State& s) {
    GamePlayFrame(s, "sunny", false, false, int(s.range(0)));
}
void BM_GamePlayRainQuality(benchmark::State& s) {
    GamePlayFrame(s, "rainy", false, false, int(s.range(0)));
}
void BM_GamePlayFarmingQuality(benchmark::State& s) {
    GamePlayFrame(s, "sunny", false, true, int(s.range(0)));
}
BENCHMARK(BM_GamePlayQuality)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_GamePlayRainQuality)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_GamePlayFarmingQuality)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace furrow
