#include <gtest/gtest.h>

#include <string>

#include "game/farming/AttachEquipment.h"
#include "game/gameplay/StuckReset.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

/// A wall right in front of the tractor, as a barn side or the map's edge.
void WallAhead(World& world, const GameObject& tractor) {
    const Transform& t = tractor.transform();
    GameObject* wall = world.CreateObject("testWall");
    wall->transform().SetPose(t.position() + t.forward() * 2.8f, t.rotation());
    wall->AddComponent<BoxCollider>(ColliderDef{{8, 4, 1}, {0, 2, 0}, false});
}

/// Backs the tractor into the level's trolley until it is hitched and handed back.
void HitchTrolley(GamePlayFixture& game, GameObject& tractor) {
    GameObject* trolley = game.world->Find("trolly");
    ASSERT_NE(trolley, nullptr);
    const Transform& stand = trolley->FindChild("tractorPosition")->transform();
    tractor.transform().SetPose(stand.position() + stand.forward() * 3.0f, stand.rotation());
    DrivingInput::Player().Set(-0.4f, 0, 0);
    auto* hitch = tractor.GetComponent<AttachEquipment>();
    for (int i = 0; i < 300 && !hitch->isAttached; ++i) game.Run(1.0 / 60);
    DrivingInput::Player().Clear();
    ASSERT_TRUE(hitch->isAttached);
    game.Run(3.5);
}

// Pinned against a wall with the throttle held, the player is offered Reset after 3 s, in
// every timed mode, and Reset takes the tractor (and a hitched trolley, onto its hitch) back to
// where it can drive on: the last route point or, before any, where the level began.
TEST(StuckReset, ResetIsOfferedAfterThreeSecondsStuckAndTakesTheTractorClear) {
    Log::SetQuiet(true);
    struct Case {
        const char* mode;
        bool trolley;
    };
    for (const Case c : {Case{"farming", false}, Case{"checkpoint", false},
                         Case{"transport", false}, Case{"transport", true}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.trolley ? " with the trolley" : ""));
        GamePlayFixture game(c.mode, 0);
        game.Run(std::string(c.mode) == "checkpoint" ? 1 : 25);  // the intro flight
        GameController& gc = game.gc();
        GameObject* tractor = gc.tractor();
        ASSERT_TRUE(tractor->GetComponent<VehicleController>()->isControllerOn());
        const Vec3 start = tractor->transform().position();
        if (c.trolley) {
            HitchTrolley(game, *tractor);
        } else {
            DrivingInput::Player().Set(1, 0, 0);  // off the start
            game.Run(2.5);
            DrivingInput::Player().Clear();
            game.Run(1);
        }
        EXPECT_FALSE(gc.resetPosBtn->activeSelf());
        ASSERT_GT(Distance(tractor->transform().position(), start), 5.0f);

        WallAhead(*game.world, *tractor);
        const Vec3 pinned = tractor->transform().position();
        DrivingInput::Player().Set(1, 0, 0);
        game.Run(2.5);
        EXPECT_LT(Distance(tractor->transform().position(), pinned), 1.5f) << "against the wall";
        EXPECT_FALSE(gc.resetPosBtn->activeSelf()) << "not yet";
        game.Run(1.2);
        EXPECT_TRUE(gc.resetPosBtn->activeInHierarchy());
        DrivingInput::Player().Clear();

        gc.OnClickResetPositionBtn();
        game.Run(1.5);  // frozen for a second, then released
        ASSERT_NE(gc.resetPos, nullptr);
        EXPECT_LT(Distance(tractor->transform().position(), start), 1.0f);
        if (c.trolley) {
            GameObject* trolley = game.world->Find("trolly");
            const Vec3 eye = trolley->transform().TransformPoint(
                trolley->GetComponent<ConfigurableJoint>()->anchor);
            const GameObject* hitchPoint = tractor->GetComponent<AttachEquipment>()->backJoint;
            EXPECT_LT(Distance(eye, hitchPoint->transform().position()), 0.3f)
                << "back on the hitch";
        }
        DrivingInput::Player().Set(1, 0, 0);
        game.Run(3);
        EXPECT_GT(Distance(tractor->transform().position(), start), 5.0f) << "drives on";
        DrivingInput::Player().Clear();
    }
}

// Standing still without the throttle, or driving slowly, is not being stuck.
TEST(StuckReset, WaitingOrCreepingDoesNotOfferReset) {
    Log::SetQuiet(true);
    GamePlayFixture game("checkpoint", 0);
    game.Run(1);
    game.Run(6);
    EXPECT_FALSE(game.gc().resetPosBtn->activeSelf()) << "waiting";
    DrivingInput::Player().Set(0.3f, 0, 1);  // the brake held against the throttle
    game.Run(2);
    DrivingInput::Player().Set(0.35f, 0, 0);
    game.Run(6);
    EXPECT_FALSE(game.gc().resetPosBtn->activeSelf()) << "moving";
    DrivingInput::Player().Clear();
}

}  // namespace
}  // namespace furrow
