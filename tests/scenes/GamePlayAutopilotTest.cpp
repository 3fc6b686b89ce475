#include <gtest/gtest.h>

#include <cstdio>

#include "app/Autopilot.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

// The autopilot plays every checkpoint level from start to finish by the same rules as a player
// (real vehicle controller, no teleporting) and must finish each within its time.
TEST(GamePlayAutopilot, FinishesEveryCheckpointLevelInTime) {
    Log::SetQuiet(true);
    for (int level = 0; level < 10; ++level) {
        testing::GamePlayWorld game("checkpoint", level);
        Autopilot::Of(*game.world).SetOn(true);
        GameObject* complete = game.gc().gameCompleteScreen;
        GameObject* fail = game.gc().gameFailScreen;
        double t = 0;
        while (!complete->activeSelf() && !fail->activeSelf() && t < 600) {
            game.world->RunFrames(6);
            t += 0.1;
        }
        auto* cplc = game.gc().cplc;
        std::printf("checkpoint level %d: %s after %.1f s, %.1f s left, checkpoint %d/%zu, "
                    "plans %d, recoveries %d\n",
                    level + 1, complete->activeSelf() ? "finished" : "NOT finished", t,
                    game.gc().levelTimer, cplc->currentCheckPoint, cplc->checkPoints.size(),
                    Autopilot::Of(*game.world).plansMade(), Autopilot::Of(*game.world).recoveries());
        EXPECT_TRUE(complete->activeSelf()) << "level " << level + 1;
        EXPECT_FALSE(fail->activeSelf()) << "level " << level + 1;
    }
}

}  // namespace
}  // namespace furrow
