#include <gtest/gtest.h>

#include <algorithm>

#include "game/farming/AttachEquipment.h"
#include "game/farming/WorkingSpeed.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

/// Farming level 1 as shipped, with the cutter hitched by driving into it.
struct HitchedCutter {
    GamePlayFixture game{"farming", 0};
    GameObject* tractor = nullptr;
    VehicleController* vc = nullptr;

    HitchedCutter() {
        Log::SetQuiet(true);
        game.Run(25);  // the intro flight hands over to the player
        tractor = game.gc().tractor();
        vc = tractor->GetComponent<VehicleController>();
        GameObject* cutter = game.world->Find("machines.0");
        const Vec3 stand = cutter->FindChild("tractorPosition")->transform().position();
        tractor->transform().SetPose(stand + cutter->transform().forward() * 5.0f,
                                     cutter->transform().rotation());
        DrivingInput::Player().Set(-0.4f, 0, 0);
        auto* hitch = tractor->GetComponent<AttachEquipment>();
        for (int i = 0; i < 300 && !hitch->isAttached; ++i) game.Run(1.0 / 60);
        DrivingInput::Player().Clear();
        game.Run(3.5);  // the hand-over gives control back
    }
    ~HitchedCutter() { DrivingInput::Player().Clear(); }

    void PutAt(const Vec3& at, float yawDeg) {
        tractor->transform().SetPose(at, Quat::AngleAxis(yawDeg, Vec3::Up()));
        tractor->GetComponent<RigidBody>()->SetVelocity({});
        game.Run(0.5);
    }
    /// Holds the arrow keys as the keyboard does: full throttle, full lock, eased by the vehicle.
    void HoldKeys(float steer) {
        DrivingInput::Player().Set(1, steer, 0);
        DrivingInput::Player().steerDigital = steer != 0;
    }
};

TEST(WorkingSpeed, AToolOnTheFieldIsHeldToWorkingSpeedAndHeldKeyTurnsFitTheMeadow) {
    HitchedCutter t;
    ASSERT_TRUE(t.tractor->GetComponent<AttachEquipment>()->isAttached);
    const Vec3 meadow = t.game.world->Find("fields.0")->transform().position();

    t.PutAt(meadow + Vec3{0, 0, -8}, 0);
    t.HoldKeys(0);
    t.game.Run(4);
    EXPECT_TRUE(t.tractor->GetComponent<WorkingSpeed>()->isWorking());
    EXPECT_GT(t.vc->speedKmh(), 10.0f);
    EXPECT_LT(t.vc->speedKmh(), WorkingSpeed::kWorkingSpeedKmh + 0.5f);

    // Held-key U-turns at the end of a pass, out over the headland and on round the circle:
    // the cap holds there and the whole circle is at most 10 m across.
    for (float steer : {-1.0f, 1.0f}) {
        t.PutAt(meadow + Vec3{0, 0, 4}, 0);
        t.HoldKeys(0);
        t.game.Run(2);  // up to working speed, to the field's end
        t.HoldKeys(steer);
        t.game.Run(1.5);  // on full lock
        Vec3 lo = t.tractor->transform().position(), hi = lo;
        for (int i = 0; i < 12 * 60; ++i) {
            t.game.Run(1.0 / 60);
            const Vec3 p = t.tractor->transform().position();
            lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
            ASSERT_LT(t.vc->speedKmh(), WorkingSpeed::kWorkingSpeedKmh + 0.5f) << i;
        }
        EXPECT_LE(hi.x - lo.x, 10.0f) << "steer " << steer;
        EXPECT_LE(hi.z - lo.z, 10.0f) << "steer " << steer;
        EXPECT_GT(hi.x - lo.x, 4.0f) << "it went round";
    }
}

TEST(WorkingSpeed, OnTheRoadTheToolDoesNotSlowTheTractor) {
    HitchedCutter t;
    // The level's start, out on the farm road, far from the meadow.
    t.PutAt({140, 0, 120}, 270);
    t.HoldKeys(0);
    t.game.Run(8);
    EXPECT_FALSE(t.tractor->GetComponent<WorkingSpeed>()->isWorking());
    EXPECT_GT(t.vc->speedKmh(), 20.0f);
}

}  // namespace
}  // namespace furrow
