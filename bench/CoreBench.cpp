// Per-frame cost of the engine core: 10,000 active objects each with one per-frame hook.
// Goal: at most 0.2 ms per frame on one core.
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace furrow {
namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += world().clock().deltaTime(); }
};
struct Idle : Component {};

void BM_CoreFrame(benchmark::State& state) {
    World world;
    const int count = int(state.range(0));
    const bool hooked = state.range(1) != 0;
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("o" + std::to_string(i));
        if (hooked)
            o->AddComponent<Spinner>();
        else
            o->AddComponent<Idle>();
    }
    world.Frame(1.0 / 60.0);
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.counters["ns_per_object"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoreFrame)->Args({10000, 1})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

void BM_FindByName(benchmark::State& state) {
    World world;
    for (int i = 0; i < 2000; ++i) world.CreateObject("o" + std::to_string(i));
    for (auto _ : state) benchmark::DoNotOptimize(world.Find("o1999"));
}
BENCHMARK(BM_FindByName)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
