// Cost of one physics step on a crop field: a tractor drives across a field of static crop
// cells (box triggers on layer 10) with a working trigger on its tool. Goal: at most 0.5 ms per
// step with 1,600 cells.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

constexpr float kPitch = 2.0f;  // metres between cell centres
constexpr float kFieldStartZ = 6.0f;

// Sits on the tool and counts entries, not distinct cells: a cell met again on the next lap adds
// one more. The layer test leaves out the ground and anything else not on layer 10.
class CellCounter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().layer() == 10) ++cells;
    }
    int64_t cells = 0;
};

// Builds the whole scene in its constructor, outside the timed loop. The object pointers belong to
// the world, and the vehicle keeps the address of `input`, so a scene must stay where it was
// built.
struct FieldScene {
    explicit FieldScene(int cellCount) {
        Log::SetQuiet(true);
        GameObject* ground = world.CreateObject("Ground");
        // The box is 1 m high, so its top lies at y = 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>(ColliderDef{{400, 1, 400}, {}, false});

        // Cells per row: 1,600 gives 40. With no cells it is 0, but then the loop that divides by
        // it never runs.
        const int side = int(std::lround(std::sqrt(float(cellCount))));
        GameObject* field = world.CreateObject("Field");
        for (int i = 0; i < cellCount; ++i) {
            GameObject* cell = world.CreateObject("Cell", field);
            cell->SetLayer(10);
            // Centres the rows on x = 0. With 40 a side, cell 41 is column 1 of row 1, at x = -37
            // and z = 8.
            const float x = (float(i % side) - float(side - 1) * 0.5f) * kPitch;
            cell->transform().SetPosition({x, 0.1f, kFieldStartZ + float(i / side) * kPitch});
            cell->AddComponent<BoxCollider>(ColliderDef{{1.8f, 0.2f, 1.8f}, {}, true});
        }
        // For 1,600 cells this is 90, while the last row is centred on 84. The tool rides 3 m
        // behind the tractor, so it has cleared that row before the tractor is sent back.
        fieldEndZ = kFieldStartZ + float(side) * kPitch + 4.0f;

        tractor = world.CreateObject("Tractor");
        tractor->SetTag("Player");
        // With an even number of columns their centres fall on odd metres, so x = 1 runs along one
        // of them. The 3 m wide tool also reaches into the column on each side.
        tractor->transform().SetPosition({1.0f, 1.45f, 0});
        BodyDef body;
        body.mass = 3500;
        body.centerOfMass = {0, -0.4f, 0};
        tractor->AddComponent<RigidBody>(body);
        tractor->AddComponent<BoxCollider>(ColliderDef{{1.9f, 1.2f, 4.4f}, {0, 0.2f, 0}, false});
        auto* vc = tractor->AddComponent<VehicleController>(VehiclePresets::Get("tractor"));
        vc->input = &input;
        GameObject* tool = world.CreateObject("Tool", tractor);
        // At the starting height this puts the tool's box from about -0.05 to 0.55 m, low enough
        // to overlap the 0.2 m high cells.
        tool->transform().SetLocalPosition({0, -1.2f, -3.0f});
        tool->AddComponent<BoxCollider>(ColliderDef{{3.0f, 0.6f, 1.0f}, {}, true});
        counter = tool->AddComponent<CellCounter>();
        input.Set(1, 0, 0);
        // One second of driving before any timing, so the tractor is past its drop onto the ground
        // and its start.
        world.RunFrames(50, 0.02);
    }

    /// One frame of 0.02 s: exactly one physics step. Back to the start past the field's end.
    void Step() {
        world.Frame(0.02);
        // Only the position is put back here, and the lap begins again, so long runs keep meeting
        // cells.
        if (tractor->transform().position().z > fieldEndZ)
            tractor->transform().SetPosition({1.0f, 1.45f, 0});
    }

    World world;
    DrivingInput input;
    GameObject* tractor = nullptr;
    CellCounter* counter = nullptr;
    float fieldEndZ = 0;
};

void BM_PhysicsStepOnCropField(benchmark::State& state) {
    FieldScene scene(int(state.range(0)));
    // Read after the constructor's warm-up, so entries made during it are left out of the average.
    const int64_t before = scene.counter->cells;
    for (auto _ : state) scene.Step();
    state.counters["cells"] = double(state.range(0));
    state.counters["cellsEntered/step"] =
        double(scene.counter->cells - before) / double(state.iterations());
    state.counters["colliders"] = double(PhysicsWorld::Of(scene.world).colliderCount());
}
// The run with no cells is the baseline: the tractor, tool and ground alone.
BENCHMARK(BM_PhysicsStepOnCropField)->Arg(0)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
