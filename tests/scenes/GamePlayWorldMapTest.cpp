#include <gtest/gtest.h>

#include <cmath>

#include "game/farming/AttachEquipment.h"
#include "game/farming/MachineType.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/GamePlayWorldMap.h"
#include "tests/game/farming/FarmFixture.h"

namespace furrow {
namespace {

using test::FarmFixture;

/// A farm with one run of map fence (or wall) along z = `line`, from x = -40 to x = 40.
struct FencedFarm : FarmFixture {
    static constexpr float kLine = 10;
    DrivingInput input;
    VehicleController* vc = nullptr;

    explicit FencedFarm(const char* kind = "fence") {
        WorldMapData map;
        map.size = 400;
        MapProp p;
        p.kind = kind;
        p.position = {-40, 0, kLine};
        p.to = {40, 0, kLine};
        p.size = std::string(kind) == "fence" ? Vec3{0.2f, 1.3f, 0} : Vec3{1, 4, 0};
        map.props.push_back(p);
        BuildGamePlayWorld(world, map);
        vc = tractor->GetComponent<VehicleController>();
        vc->input = &input;
        Run(1);
    }
    /// How far the tractor's middle is from the fence line, metres.
    float Gap() const { return kLine - tractor->transform().position().z; }
    /// Farthest any point of `o`'s box reaches past the fence line (negative: short of it).
    static float Reach(const GameObject& o, const Vec3& half, const Vec3& center) {
        float most = -1e9f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y,
                              i & 4 ? half.z : -half.z};
            most = std::max(most, o.transform().TransformPoint(center + corner).z - kLine);
        }
        return most;
    }
};

/// Backs the tractor into a machine of `kind` until it is hitched and handed back.
BuiltMachine HitchTool(FencedFarm& farm, machineType kind) {
    farm.Level();
    BuiltMachine tool = farm.Machine(kind);
    const Transform& stand = tool.root->FindChild("tractorPosition")->transform();
    farm.tractor->transform().SetPose(stand.position() + stand.forward() * 5.0f, stand.rotation());
    farm.input.Set(-0.4f, 0, 0);
    for (int i = 0; i < 400 && !farm.hitch->isAttached; ++i) farm.Run(0.02f);
    EXPECT_TRUE(farm.hitch->isAttached);
    farm.Run(3.5f);
    return tool;
}

// Driven into a fence or wall at a shallow angle and held there, the tractor is not caught: it
// slides along, and on full lock away it turns clear within a few seconds, with or without a
// mounted tool swinging towards the rails as it turns.
TEST(GamePlayWorldMap, ATractorPressedToAFenceSteersAwayWithinSeconds) {
    for (const char* kind : {"fence", "wall"})
        for (bool tool : {false, true})
            for (float angle : {10.0f, 25.0f, 45.0f}) {
                SCOPED_TRACE(std::string(kind) + (tool ? " with a tool" : "") + " at " +
                             std::to_string(int(angle)) + " degrees");
                FencedFarm farm(kind);
                if (tool) HitchTool(farm, machineType::landHorsch);
                // Heading along the fence (+x), turned `angle` towards it.
                farm.tractor->transform().SetPose({-30, 0, 6},
                                                  Quat::AngleAxis(90 - angle, Vec3::Up()));
                farm.Run(0.5f);
                farm.input.Set(1, 0, 0);
                farm.Run(7);
                ASSERT_LT(farm.Gap(), 2.6f) << "pressed against it";
                EXPECT_GT(farm.tractor->transform().position().x, -5.0f) << "slid along it";
                // Full lock away from it (to the right, towards -z), keys held.
                farm.input.Set(1, 1, 0);
                farm.input.steerDigital = true;
                farm.Run(4);
                EXPECT_GT(farm.Gap(), 5.0f) << "got away";
            }
}

// A mounted tool on the hitch does not pass into the rails: backing the tractor into the fence
// stops it with the tool short of the line.
TEST(GamePlayWorldMap, AHitchedToolStaysOutOfTheFence) {
    for (machineType kind : {machineType::grassCutter, machineType::landHorsch}) {
        SCOPED_TRACE(MachineKindName(kind));
        FencedFarm farm;
        BuiltMachine tool = HitchTool(farm, kind);
        // Facing away from the fence, 6 m short of it: backing up takes the tool into it.
        farm.tractor->transform().SetPose({0, 0, FencedFarm::kLine - 6},
                                          Quat::AngleAxis(180, Vec3::Up()));
        farm.Run(0.5f);
        farm.input.Set(-1, 0, 0);
        farm.Run(6);
        const auto* box = tool.root->GetComponent<BoxCollider>();
        const float reach = FencedFarm::Reach(*tool.root, box->size * 0.5f, box->center);
        EXPECT_LT(reach, 0.3f) << "the tool's far side stops at the rails";
        EXPECT_GT(reach, -2.0f) << "it did reach the fence";
    }
}

}  // namespace
}  // namespace furrow
