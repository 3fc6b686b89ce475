// The accessibility options as a level plays them: reduced motion, easy time and accelerate as a
// switch, each set in the saved game before the level loads.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flow/SaveKeys.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/settings/SettingsPages.h"
#include "platform/input/AccelerateSwitch.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"
#include "platform/render/Animator.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

bool Visible(GameObject* o) { return o && o->activeInHierarchy(); }

/// The level loaded again with the option stored and the stored settings applied, as the game
/// does at start.
void Reload(GamePlayFixture& game, const char* key, bool on) {
    Prefs::SetInt(key, on ? 1 : 0);
    ApplyStoredSettings();
    game.world->scenes().LoadScene("GamePlay");
    game.Run(0.1);
}

/// What the options set outside the saved game, put back for the next test.
struct OptionsOff {
    ~OptionsOff() {
        Canvas::SetUserScale(1);
        TweenAnimation::SetStill(false);
        Animator::SetAttentionStill(false);
        AccelerateSwitch::SetToggles(false);
    }
};

TEST(GamePlayAccess, ReducedMotionGoesStraightToPlayWithTheFullTime) {
    OptionsOff off;
    for (const char* mode : {"farming", "transport"}) {
        SCOPED_TRACE(mode);
        GamePlayFixture game(mode, 0);
        Reload(game, keys::kReducedMotion, true);
        GameController& gc = game.gc();
        EXPECT_TRUE(Visible(gc.tractor())) << "no intro flight";
        EXPECT_TRUE(Visible(gc.vehicleCamera));
        EXPECT_FALSE(Visible(gc.introSkipHint));
        const float designed =
            gc.tlc ? float(gc.tlc->levelTime) : LevelController::instance->levelTime;
        // A few frames of play at most, not the seconds of a flight.
        EXPECT_NEAR(gc.levelTimer, designed, 0.25f);
    }
}

// The markers over what to reach next (a machine to hitch, a station) bob and spin to catch the
// eye; under reduced motion they stand still where they are.
TEST(GamePlayAccess, ReducedMotionHoldsTheBobbingMarkersStill) {
    OptionsOff off;
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "moving");
        GamePlayFixture game("farming", 0);
        Reload(game, keys::kReducedMotion, reduced);
        GameObject* bob = game.world->Find("machines.0/highlighter/Bob");
        GameObject* spin = game.world->Find("machines.0/highlighter/Bob/Spin");
        ASSERT_TRUE(bob && spin && bob->activeInHierarchy());
        const Vec3 at = bob->transform().localPosition();
        const Quat turned = spin->transform().localRotation();
        game.Run(0.5);
        const Quat now = spin->transform().localRotation();
        const float same =
            now.x * turned.x + now.y * turned.y + now.z * turned.z + now.w * turned.w;
        const bool moved =
            (bob->transform().localPosition() - at).Length() > 1e-3f || std::abs(same) < 0.9999f;
        EXPECT_EQ(moved, !reduced);
    }
}

// Easy time: half as much time again, said on the result screen; the reward and the unlocked
// level are the level's own.
TEST(GamePlayAccess, EasyTimeGivesHalfAsMuchTimeAgainAndIsShownOnTheResult) {
    OptionsOff off;
    int paidWithout = 0;
    for (bool easy : {false, true}) {
        SCOPED_TRACE(easy ? "easy time" : "designed time");
        GamePlayFixture game("checkpoint", 0);
        Reload(game, keys::kEasyTime, easy);
        GameController& gc = game.gc();
        ASSERT_NE(gc.cplc, nullptr);
        EXPECT_NEAR(gc.levelTimer, float(gc.cplc->levelTime) * (easy ? 1.5f : 1.0f), 0.2f);
        EXPECT_EQ(gc.easyTimeUsed, easy);
        GameObject* finish = gc.cplc->checkPoints.back();
        finish->SetActive(true);
        const Vec3 at = finish->transform().position();
        gc.tractor()->transform().SetPose({at.x, at.y, at.z - 3},
                                          gc.tractor()->transform().rotation());
        game.Run(0.3);
        ASSERT_TRUE(Visible(gc.gameCompleteScreen));
        EXPECT_EQ(Visible(gc.easyTimeNote), easy);
        EXPECT_EQ(Prefs::GetInt("checkpointUnlocked1"), 1);
        if (easy) {
            EXPECT_EQ(Prefs::GetInt("Cash"), paidWithout) << "the same reward";
        } else {
            paidWithout = Prefs::GetInt("Cash");
        }
    }
}

// Accelerate as a switch: one press of Up drives on with the key let go; the next press stops.
TEST(GamePlayAccess, AccelerateAsASwitchDrivesOnUntilPressedAgain) {
    OptionsOff off;
    GamePlayFixture game("checkpoint", 0);
    game.world->GetOrAddSystem<DeviceInput>();
    Reload(game, keys::kAccelerateToggle, true);
    auto* vc = game.gc().tractor()->GetComponent<VehicleController>();
    const auto tap = [&game] {
        Keys::Current().Press(Key::Up);
        game.world->Frame(1.0 / 60);
        Keys::Current().ReleaseAll();
        Keys::Current().BeginFrame();
    };
    tap();
    game.Run(3);
    EXPECT_GT(vc->speedKmh(), 5.0f) << "driving with no key held";
    EXPECT_GT(DrivingInput::Player().throttle, 0);
    tap();
    game.Run(0.1);
    EXPECT_EQ(DrivingInput::Player().throttle, 0) << "the second press lets go";
    DrivingInput::Player().Clear();
}

}  // namespace
}  // namespace furrow
