#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/autopilot/Autopilot.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/LevelController.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingArbiter.h"
#include "platform/input/Keys.h"
#include "platform/store/Store.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

/// How a level ended for one driver: won or not, and the share of all the time the level gave
/// (a checkpoint level's start time and every checkpoint's bonus) still left.
struct LevelRun {
    bool won = false;
    double left = 0, given = 0;
    int recoveries = 0;
    double share() const { return given > 0 ? left / given : 0; }
};

LevelRun PlayLevel(const std::string& mode, int level, Autopilot::Driver driver) {
    test::GamePlayFixture game(mode, level);
    Autopilot::Of(*game.world).SetOn(true, driver);
    GameObject* complete = game.gc().gameCompleteScreen;
    GameObject* fail = game.gc().gameFailScreen;
    LevelRun run;
    if (auto* cplc = mode == "checkpoint" ? game.gc().cplc : nullptr) {
        run.given = double(cplc->levelTime);
        for (GameObject* c : cplc->checkPoints)
            if (auto* collector = c->GetComponent<CheckpointCollector>())
                run.given += double(collector->timeToAdd);
    }
    // The level clock starts once the intro flight hands over the controls.
    for (int frames = 0; frames < 60 * 60 * 20 && !complete->activeSelf() && !fail->activeSelf();
         frames += 6) {
        if (run.given == 0 && game.gc().levelTimer > 0) run.given = game.gc().levelTimer;
        game.world->RunFrames(6);
    }
    run.won = complete->activeSelf() && !fail->activeSelf();
    run.left = std::max(0.0f, game.gc().levelTimer);
    run.recoveries = Autopilot::Of(*game.world).recoveries();
    return run;
}

// Every story, transport and checkpoint level, played from the first frame (intro flight
// included) through the real driving input by both drivers: the keyboard player (keys only, a
// quarter second late, aiming 8 m ahead) and the exact autopilot. The level times make the
// difficulty curve: the keyboard player keeps at least 35 % of the time at level 1, falling evenly
// to 10 % at level 10, and not much more, so a level stays a challenge; the exact driver, the
// better one, keeps more than the keyboard player in every level.
class LevelTimeCurve : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelTimeCurve, TheKeyboardPlayerWinsEveryLevelOnTheCurveAndTheExactDriverKeepsMore) {
    Log::SetQuiet(true);
    const std::string mode = GetParam();
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(mode + " level " + std::to_string(level + 1));
        const LevelRun keys = PlayLevel(mode, level, Autopilot::Driver::Keyboard);
        const LevelRun exact = PlayLevel(mode, level, Autopilot::Driver::Exact);
        const double curve = 0.35 - 0.25 * level / 9.0;
        std::printf(
            "%s level %d: keyboard %s with %.1f s of %.0f s left (%.0f %%, curve %.0f %%, "
            "recoveries %d); exact %s with %.1f s (%.0f %%)\n",
            mode.c_str(), level + 1, keys.won ? "won" : "LOST", keys.left, keys.given,
            keys.share() * 100, curve * 100, keys.recoveries, exact.won ? "won" : "LOST",
            exact.left, exact.share() * 100);
        EXPECT_TRUE(keys.won);
        EXPECT_TRUE(exact.won);
        EXPECT_GE(keys.share(), curve) << "too hard for a keyboard player";
        EXPECT_LE(keys.share(), curve + 0.12) << "no challenge left";
        EXPECT_GT(exact.left, keys.left) << "the exact driver should beat the keyboard player";
    }
}

INSTANTIATE_TEST_SUITE_P(GamePlayAutopilot, LevelTimeCurve,
                         ::testing::Values("farming", "transport", "checkpoint"));

// Free mode has no end: the autopilot hitches a machine and farms its farm round after round,
// waiting out the regrowth, for half an hour of game time.
TEST(GamePlayAutopilot, FarmsFreeModeForHalfAnHourAndTheCoinsGrow) {
    Log::SetQuiet(true);
    test::GamePlayFixture game("freemode", 0);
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

// The player holds reverse the whole time: the autopilot drives ahead over it, and switched off
// mid-level it hands the tractor back to the key still held; let go, the tractor is let go too.
TEST(GamePlayAutopilot, DrivesOverTheKeysAndHandsThemBackWhenSwitchedOffMidLevel) {
    Log::SetQuiet(true);
    test::GamePlayFixture game("checkpoint", 0);
    game.world->GetOrAddSystem<DeviceInput>();
    Autopilot& autopilot = Autopilot::Of(*game.world);
    autopilot.SetOn(true);
    const DrivingArbiter& arbiter = DrivingArbiter::Of(*game.world);
    auto* vc = game.gc().tractor()->GetComponent<VehicleController>();
    Keys::Current().Press(Key::Down);
    for (int i = 0; i < 60 * 30 && !(game.gc().levelTimer > 0 && vc->speedKmh() > 5); ++i)
        game.world->Frame(1.0 / 60);
    EXPECT_GT(vc->speedKmh(), 5) << "the autopilot drives ahead against the reverse key";
    EXPECT_EQ(arbiter.driver(), DriveSource::Autopilot);
    EXPECT_EQ(DrivingInput::Player().throttle, autopilot.input().throttle);

    autopilot.SetOn(false);
    game.Run(0.5);
    EXPECT_EQ(arbiter.driver(), DriveSource::Devices);
    EXPECT_EQ(DrivingInput::Player().throttle, -1);

    Keys::Current().ReleaseAll();
    Keys::Current().BeginFrame();
    game.Run(0.1);
    EXPECT_EQ(arbiter.driver(), std::nullopt);
    EXPECT_EQ(DrivingInput::Player().throttle, 0);
    EXPECT_EQ(DrivingInput::Player().brake, 0);
}

}  // namespace
}  // namespace furrow
