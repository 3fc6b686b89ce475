#include <gtest/gtest.h>

#include <cstdio>

#include "app/Autopilot.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/LevelController.h"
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

// Every farming and transport level, played from the first frame (intro flight included) by the
// autopilot through the real driving input: hitching, filling, field passes, the harvester's two
// unloadings, the cargo. Each must end on the result screen before its time runs out.
TEST(GamePlayAutopilot, FinishesEveryFarmingAndTransportLevelInTime) {
    Log::SetQuiet(true);
    for (const char* mode : {"farming", "transport"}) {
        double firstShare = 0, lastShare = 0;
        for (int level = 0; level < 10; ++level) {
            testing::GamePlayWorld game(mode, level);
            Autopilot::Of(*game.world).SetOn(true);
            GameObject* complete = game.gc().gameCompleteScreen;
            GameObject* fail = game.gc().gameFailScreen;
            const float given = game.gc().levelTimer;
            while (!complete->activeSelf() && !fail->activeSelf()) game.world->RunFrames(6);
            const float left = game.gc().levelTimer;
            const double share = left / given;
            std::printf("%s level %d: %s, %.1f s of %.0f s left (%.0f %%), plans %d, recoveries %d\n",
                        mode, level + 1, complete->activeSelf() ? "finished" : "NOT finished", left,
                        given, share * 100, Autopilot::Of(*game.world).plansMade(),
                        Autopilot::Of(*game.world).recoveries());
            EXPECT_TRUE(complete->activeSelf()) << mode << " level " << level + 1;
            EXPECT_GT(left, 0) << mode << " level " << level + 1;
            if (level == 0) firstShare = share;
            lastShare = share;
        }
        // Later levels leave less time to spare.
        EXPECT_GT(firstShare, lastShare) << mode;
    }
}

}  // namespace
}  // namespace furrow
