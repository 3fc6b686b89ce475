#include <gtest/gtest.h>

#include <cstdio>

#include "app/Autopilot.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/LevelController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

// The autopilot plays every checkpoint level from start to finish by the same rules as a player
// (real vehicle controller, no teleporting) and must finish each within its time. What it has
// left, as a share of all the time a level gives, is the difficulty curve: generous at level 1,
// falling level by level to a tight level 10.
TEST(GamePlayAutopilot, FinishesEveryCheckpointLevelInTime) {
    Log::SetQuiet(true);
    float lastShare = 1;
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
        float given = float(cplc->levelTime);
        for (GameObject* c : cplc->checkPoints)
            if (auto* collector = c->GetComponent<CheckpointCollector>())
                given += float(collector->timeToAdd);
        const float share = game.gc().levelTimer / given;
        std::printf(
            "checkpoint level %d: %s after %.1f s, %.1f s left of %.0f s given (%.0f %%), "
            "checkpoint %d/%zu, plans %d, recoveries %d\n",
            level + 1, complete->activeSelf() ? "finished" : "NOT finished", t,
            game.gc().levelTimer, given, share * 100, cplc->currentCheckPoint,
            cplc->checkPoints.size(), Autopilot::Of(*game.world).plansMade(),
            Autopilot::Of(*game.world).recoveries());
        EXPECT_TRUE(complete->activeSelf()) << "level " << level + 1;
        EXPECT_FALSE(fail->activeSelf()) << "level " << level + 1;
        if (level == 0) EXPECT_GE(share, 0.40f) << "level 1 is easy";
        if (level == 9) {
            EXPECT_GE(share, 0.10f);
            EXPECT_LE(share, 0.15f) << "level 10 is hard";
        }
        EXPECT_LT(share, lastShare + 0.01f)
            << "level " << level + 1 << " is easier than the one before";
        lastShare = share;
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
