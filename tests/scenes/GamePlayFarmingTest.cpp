#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/autopilot/Autopilot.h"
#include "game/farming/AttachEquipment.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/LevelController.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

/// Farming level 1 as shipped: drive into the cutter, then sweep the hitched cutter over every
/// cell (the tractor is put down cell by cell), and the level is won and paid.
TEST(GamePlayFarming, FirstLevelIsHitchedCutAndWon) {
    Log::SetQuiet(true);
    GamePlayFixture game("farming", 0);
    game.Run(25);  // the intro flight hands over to the player
    GameController& gc = game.gc();
    GameObject* tractor = gc.tractor();
    World& world = *game.world;
    GameObject* cutter = world.Find("machines.0");
    ASSERT_NE(cutter, nullptr);

    // Up to the cutter's front, then forward into it.
    const Vec3 stand = cutter->FindChild("tractorPosition")->transform().position();
    tractor->transform().SetPose(stand + cutter->transform().forward() * 5.0f,
                                 cutter->transform().rotation());
    DrivingInput::Player().Set(-0.4f, 0, 0);
    auto* hitch = tractor->GetComponent<AttachEquipment>();
    for (int i = 0; i < 300 && !hitch->isAttached; ++i) game.Run(1.0 / 60);
    DrivingInput::Player().Set(0, 0, 0);
    ASSERT_TRUE(hitch->isAttached);
    EXPECT_EQ(cutter->parent(), hitch->backJoint);
    game.Run(3.2);
    EXPECT_EQ(gc.objectiveText->text(), LevelController::instance->objectiveText[1]);

    GameObject* work = cutter->FindChild("work");
    for (GameObject* cell : LevelController::instance->crops) {
        const Vec3 reach = work->transform().position() - tractor->transform().position();
        tractor->transform().SetPosition(cell->transform().position() - Vec3{reach.x, 0, reach.z});
        game.Run(2.0 / 60);
    }
    const std::string cells = std::to_string(LevelController::instance->crops.size());
    EXPECT_EQ(world.Find("fields.0")->GetComponent<Text>()->text(), cells + "/" + cells);
    EXPECT_EQ(gc.progressSlider->value(), 100);
    game.Run(3.2);
    EXPECT_TRUE(gc.gameCompleteScreen->activeInHierarchy());
    game.Run(8);
    EXPECT_EQ(Prefs::GetInt(keys::LevelUnlocked("farming", 1)), 1);
    EXPECT_GT(Prefs::GetInt(keys::kCash), 0);
    DrivingInput::Player().Set(0, 0, 0);
}

// The last level's harvest, driven to its end: the trolley stays upright on the way and tips
// its grain in the barn yard, beside the barn and silos, not out on the lane short of them.
TEST(GamePlayFarming, TheHarvestTrolleyTipsBesideTheBarnAndStaysUprightOnTheWay) {
    Log::SetQuiet(true);
    GamePlayFixture game("farming", 9);
    Autopilot::Of(*game.world).SetOn(true);
    GameController& gc = game.gc();
    GameObject* trolley = game.world->Find("trolly");
    float lowestUp = 1;
    for (int i = 0; i < 60 * 300 && !gc.levelWon; i += 6) {
        game.world->RunFrames(6);
        lowestUp = std::min(lowestUp, trolley->transform().up().y);
    }
    ASSERT_TRUE(gc.levelWon);
    EXPECT_GT(lowestUp, std::cos(12.0f * kDeg2Rad)) << "never leans past its roll limit";
    // How far the trolley stands from the walls of the nearest barn or silo.
    float nearest = 1e9f;
    for (GameObject* o : game.world->AllObjects()) {
        const auto* box = o->GetComponent<BoxCollider>();
        if (!box || (o->name().rfind("barn.", 0) != 0 && o->name().rfind("silo.", 0) != 0))
            continue;
        const Vec3 local = o->transform().InverseTransformPoint(trolley->transform().position());
        const Vec3 half = box->size * 0.5f;
        const Vec3 out{std::max(0.0f, std::fabs(local.x - box->center.x) - half.x), 0,
                       std::max(0.0f, std::fabs(local.z - box->center.z) - half.z)};
        nearest = std::min(nearest, out.Length());
    }
    EXPECT_LT(nearest, 16.0f) << "tipped in the barn yard, within a barn's length of its walls";
}

}  // namespace
}  // namespace furrow
