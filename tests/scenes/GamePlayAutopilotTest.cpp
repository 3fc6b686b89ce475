#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/LevelController.h"
#include "platform/store/Store.h"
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
        test::GamePlayWorld game("checkpoint", level);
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
        if (level == 0) {
            EXPECT_GE(share, 0.40f) << "level 1 is easy";
        }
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
        double lastShare = 1;
        for (int level = 0; level < 10; ++level) {
            test::GamePlayWorld game(mode, level);
            Autopilot::Of(*game.world).SetOn(true);
            GameObject* complete = game.gc().gameCompleteScreen;
            GameObject* fail = game.gc().gameFailScreen;
            const float given = game.gc().levelTimer;
            while (!complete->activeSelf() && !fail->activeSelf()) game.world->RunFrames(6);
            const float left = game.gc().levelTimer;
            const double share = left / given;
            std::printf(
                "%s level %d: %s, %.1f s of %.0f s left (%.0f %%), plans %d, recoveries %d\n", mode,
                level + 1, complete->activeSelf() ? "finished" : "NOT finished", left, given,
                share * 100, Autopilot::Of(*game.world).plansMade(),
                Autopilot::Of(*game.world).recoveries());
            EXPECT_TRUE(complete->activeSelf()) << mode << " level " << level + 1;
            EXPECT_GT(left, 0) << mode << " level " << level + 1;
            // The times are set for about 45 % left at level 1 falling evenly to 13 % at level
            // 10; the bounds leave room for machines and steering that change a little.
            if (level == 0) {
                EXPECT_GE(share, 0.35) << mode << " level 1 is easy";
            }
            if (level == 9) {
                EXPECT_GE(share, 0.05) << mode;
                EXPECT_LE(share, 0.20) << mode << " level 10 is hard";
            }
            EXPECT_LT(share, lastShare + 0.06)
                << mode << " level " << level + 1 << " is easier than the one before";
            lastShare = share;
        }
    }
}

// Free mode has no end: the autopilot hitches a machine and farms its farm round after round,
// waiting out the regrowth, for half an hour of game time.
TEST(GamePlayAutopilot, FarmsFreeModeForHalfAnHourAndTheCoinsGrow) {
    Log::SetQuiet(true);
    test::GamePlayWorld game("freemode", 0);
    Autopilot::Of(*game.world).SetOn(true);
    FreeModeController* fmc = FreeModeController::instance;
    int cash = Prefs::GetInt("Cash"), regrown = 0, lastCut = 0;
    for (int minute = 1; minute <= 30; ++minute) {
        for (int s = 0; s < 60; ++s) {
            game.Run(1);
            const int cut = fmc->totalCropsCut1 + fmc->totalCropsCut2;
            regrown += cut < lastCut;
            lastCut = cut;
        }
        if (minute % 5 == 0) {
            const int now = Prefs::GetInt("Cash");
            EXPECT_GT(now, cash) << "no coins earned in the five minutes up to minute " << minute;
            cash = now;
        }
        const Vec3 at = AutopilotErrands::LiveVehicle()->transform().position();
        ASSERT_LT(std::max(std::fabs(at.x), std::fabs(at.z)), 300) << "off the map";
    }
    std::printf(
        "free mode: %d coins after 30 minutes, a farm grew back %d times, plans %d, "
        "recoveries %d\n",
        cash, regrown, Autopilot::Of(*game.world).plansMade(),
        Autopilot::Of(*game.world).recoveries());
    EXPECT_GE(regrown, 2) << "a finished farm grows back and is farmed again";
    EXPECT_FALSE(game.gc().gameFailScreen->activeSelf());
}

}  // namespace
}  // namespace furrow
