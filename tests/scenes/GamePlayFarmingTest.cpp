#include <gtest/gtest.h>

#include "game/farming/AttachEquipment.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/LevelController.h"
#include "platform/input/DrivingInput.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayWorld;

/// Farming level 1 as shipped: drive into the cutter, then sweep the hitched cutter over every
/// cell (the tractor is put down cell by cell), and the level is won and paid.
TEST(GamePlayFarming, FirstLevelIsHitchedCutAndWon) {
    Log::SetQuiet(true);
    GamePlayWorld game("farming", 0);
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

}  // namespace
}  // namespace furrow
