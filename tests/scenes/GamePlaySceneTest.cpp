/*
 * Loads the gameplay scene for a chosen mode and level and checks what is set up, how play goes on
 * and how a level ends. A test builds a GamePlayFixture, which writes the selection into an
 * in-memory store before it loads the scene, then steps the world with Run and reads the result
 * through the GameController. Nothing moves between those calls, so the seconds given to Run are
 * part of what is expected. DrivingInput::Player() and the Canvas user scale are shared by the
 * whole process, so a test that sets them directly puts them back when it is done.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/FreeModeController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/LevelLoader.h"
#include "game/gameplay/ShowAdsWithCollider.h"
#include "game/gameplay/TouchDriveControls.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/input/DrivingInput.h"
#include "platform/input/Keys.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ServiceLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiPointer.h"
#include "platform/vehicle/VehicleController.h"
#include "tests/scenes/GamePlayFixture.h"

namespace furrow {
namespace {

using test::GamePlayFixture;

// Counts a null pointer as hidden, so a check that something is not shown also passes when the
// object was never built. An inactive parent hides its children here too, which activeSelf would
// not tell.
bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }
// Relies on each HUD text sitting directly under its panel. Another object put between the two
// would make the visibility checks look at the wrong one.
GameObject* PanelOf(Text* t) { return t->gameObject().parent(); }

TEST(GamePlayScene, EachModeSetsUpItsSceneryLevelAndHud) {
    Log::SetQuiet(true);
    struct Case {
        const char* mode;
        int level;
        int environment;
        bool hut, counter, timer, coins;
        const char* label;
    };
    // `environment` is an index into gc.modes and does not follow the order of these rows. `level`
    // counts from zero while the label counts from one, so level 2 reads "Level: 3".
    const Case cases[] = {
        {"checkpoint", 2, 3, false, true, true, false, "Level: 3"},
        {"farming", 0, 0, true, false, true, false, "Level: 1"},
        {"transport", 0, 2, false, false, true, false, "Level: 1"},
        {"freemode", 0, 1, false, false, false, true, "Free Mode"},
    };
    for (const Case& c : cases) {
        GamePlayFixture game(c.mode, c.level);
        game.Run(0.1);
        GameController& gc = game.gc();
        SCOPED_TRACE(c.mode);
        // Goes through all four sceneries, so one left on beside the right one fails as well. For
        // the checkpoint row only index 3 may be shown.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(gc.modes[size_t(i)]), i == c.environment);
        EXPECT_EQ(Shown(gc.hutModel), c.hut);
        EXPECT_EQ(Shown(gc.extraEnv), !c.hut);
        EXPECT_EQ(Shown(PanelOf(gc.checkpointText)), c.counter);
        EXPECT_EQ(Shown(PanelOf(gc.timerText)), c.timer);
        EXPECT_EQ(Shown(gc.coinsTextObj), c.coins);
        EXPECT_EQ(gc.levelInfo->text(), c.label);
        // Exactly the chosen level object is shown.
        int shownLevels = 0;
        // Each shown level adds one, over the lists of all three modes, so a level of another mode
        // left visible raises the sum to 2. Free mode has no level object in these lists and must
        // give 0.
        for (auto* list : {&gc.checkPointLevels, &gc.storyModeLevels, &gc.transportModeLevels})
            for (GameObject* l : *list) shownLevels += Shown(l);
        EXPECT_EQ(shownLevels, std::string(c.mode) == "freemode" ? 0 : 1);
    }
}

TEST(GamePlayScene, CheckpointStartPlacesTheTractorAndAimsAtTheFirstCheckpoint) {
    // Tractor 2 is chosen instead of the default 0, so the checks below fail if the stored
    // selection is ignored.
    GamePlayFixture game("checkpoint", 0, 2);
    game.Run(0.05);
    GameController& gc = game.gc();
    ASSERT_NE(gc.cplc, nullptr);
    EXPECT_EQ(CheckPointLevelController::instance, gc.cplc);
    EXPECT_EQ(gc.currentTractor, 2);
    EXPECT_EQ(gc.checkpointText->text(), "0/4");
    // Reads the definition's time, not gc.levelTimer, which has no intro flight to wait for in
    // this mode and is already counting down.
    EXPECT_FLOAT_EQ(float(gc.cplc->levelTime), 20.0f);
    GameObject* t = gc.tractor();
    EXPECT_TRUE(Shown(t));
    for (size_t i = 0; i < gc.tractors.size(); ++i)
        if (i != 2) {
            EXPECT_FALSE(Shown(gc.tractors[i]));
        }
    // The arrow is found by position as the tractor's fifth child, so a change in the order of a
    // tractor's children breaks this.
    EXPECT_EQ(gc.arrowDir, t->child(4));
    EXPECT_FALSE(Shown(gc.arrowDir)) << "the arrow stays hidden; only its target changes";
    EXPECT_EQ(gc.minimapRoutes->destination(), gc.cplc->checkPoints[0]);
    EXPECT_EQ(gc.minimapRoutes->start(), t);
    // Three frames have run by now, so the tractor may have moved a little from the exact start
    // pose. Half a unit allows for that.
    EXPECT_NEAR(Distance(t->transform().position(), gc.cplc->startPos->transform().position()), 0,
                0.5f);
    EXPECT_TRUE(t->GetComponent<VehicleController>()->isControllerOn());
    EXPECT_TRUE(Shown(gc.vehicleCamera));
    EXPECT_TRUE(Shown(gc.controlsUI));
    EXPECT_TRUE(Shown(gc.directionalBtns)) << "no stored controls: arrow buttons";
    EXPECT_FALSE(Shown(gc.steeringBtn));
    // The instances are static, so this also catches a definition left behind by a fixture that
    // was built earlier in the same process.
    EXPECT_EQ(LevelController::instance, nullptr);
    EXPECT_EQ(TransportLevelController::instance, nullptr);
}

TEST(GamePlayScene, FarmingWaitsForTheIntroFlightBeforeStarting) {
    GamePlayFixture game("farming", 0);
    game.Run(0.1);
    GameController& gc = game.gc();
    LevelController* d = LevelController::instance;
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(Shown(gc.tractor())) << "the intro path flies first";
    EXPECT_FALSE(Shown(gc.vehicleCamera));
    // Six frames have passed, so equality here means that nothing has been counted off yet.
    EXPECT_FLOAT_EQ(gc.levelTimer, d->levelTime) << "the clock waits for the player";
    EXPECT_TRUE(Shown(gc.introSkipHint));
    EXPECT_EQ(gc.introSkipHint->GetComponent<Text>()->text(), "Press any key to skip");
    // Only the range is fixed, with both ends allowed, so the level may pay any time reward from
    // 50 to 99.
    EXPECT_GE(d->timeReward, 50);
    EXPECT_LE(d->timeReward, 99);
    // Route points are revealed one at a time, so at the start the second one must still be
    // hidden.
    EXPECT_TRUE(Shown(d->wayPoints[0]));
    EXPECT_FALSE(Shown(d->wayPoints[1]));
    for (GameObject* cell : d->crops) {
        // The guidance tests compare these same cells with keys::kCropLayer, so this number has to
        // change together with that constant.
        EXPECT_EQ(cell->layer(), 10);
        // cropNumber serves as a child index inside every cell, so it must stay below the number
        // of children a cell has.
        EXPECT_TRUE(cell->child(size_t(d->cropNumber))->activeSelf());
    }
    // Long enough for the flight to end by itself, with no key pressed.
    game.Run(20);
    EXPECT_TRUE(Shown(gc.tractor()));
    EXPECT_TRUE(Shown(gc.vehicleCamera));
    EXPECT_EQ(gc.objectiveText->text(), d->objectiveText[0]);
    EXPECT_EQ(gc.minimapRoutes->destination(), d->wayPoints[0]);
    EXPECT_FALSE(Shown(gc.introSkipHint));
    EXPECT_LT(gc.levelTimer, d->levelTime) << "the clock runs once the player drives";
}

// The level clock starts when the player gets control; any key skips the flight to that moment.
TEST(GamePlayScene, AKeySkipsTheIntroFlightAndTheLevelStartsWithItsFullTime) {
    for (const char* mode : {"farming", "transport"}) {
        SCOPED_TRACE(mode);
        GamePlayFixture game(mode, 0);
        game.Run(1);
        GameController& gc = game.gc();
        ASSERT_FALSE(Shown(gc.tractor()));
        // Taken while the flight is still on, so it is the value the clock must start from when
        // the player gets control.
        const float full = gc.levelTimer;
        EXPECT_FLOAT_EQ(full,
                        gc.tlc ? float(gc.tlc->levelTime) : LevelController::instance->levelTime)
            << "a second of the flight took nothing off the clock";
        EXPECT_TRUE(Shown(gc.introSkipHint));
        game.PressAnyKey();
        game.Run(0.1);
        EXPECT_TRUE(Shown(gc.tractor()));
        EXPECT_TRUE(Shown(gc.vehicleCamera));
        EXPECT_FALSE(Shown(gc.introSkipHint));
        // PressAnyKey runs one frame itself and Run(0.1) six more, so up to seven frames, about
        // 0.117 s, can come off the clock. The tolerance covers that extra frame.
        EXPECT_NEAR(gc.levelTimer, full - 0.1f, 0.05f);
    }
}

// Every transport route starts at the pickup; the points after it are the delivery, which a
// tractor without the trolley and its cargo cannot collect.
TEST(GamePlayScene, TransportDeliveryPointsWaitForTheTrolleyAndItsCargo) {
    Log::SetQuiet(true);
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE("transport level " + std::to_string(level + 1));
        GamePlayFixture game("transport", level);
        game.Run(0.1);
        const std::vector<GameObject*>& points = game.gc().tlc->wayPoints;
        // With fewer than two points there would be no delivery point, and the loop below would
        // check only the pickup.
        ASSERT_GE(points.size(), 2u);
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(points[i]->GetComponent<CheckpointCollector>()->needsCargo, i > 0) << i;
    }
    GamePlayFixture game("transport", 0);
    // The tractor stays hidden until the flight is over, so the flight is skipped before the
    // tractor is moved.
    game.PressAnyKey();
    game.Run(0.2);
    GameController& gc = game.gc();
    GameObject* pickupPoint = gc.tlc->wayPoints[0];
    // The pickup is the one point that does not ask for cargo, so standing on it is the hardest
    // case: even there the route must not advance while the trolley is not hitched.
    gc.tractor()->transform().SetPose(pickupPoint->transform().position() + Vec3{0, 0.5f, 0},
                                      pickupPoint->transform().rotation());
    game.Run(1);
    EXPECT_EQ(gc.tlc->currentWaypoint, 0) << "no trolley, no route";
    EXPECT_TRUE(Shown(pickupPoint));
    EXPECT_TRUE(Shown(gc.tlc->objectsToPickup));
    EXPECT_EQ(gc.objectiveText->text(), gc.tlc->objectiveText[0]);
}

// A gate after which the route turns away carries a sign pointing the way to the next gate (which
// only appears once this one is passed); a gate with the next one straight ahead carries none.
TEST(GamePlayScene, GatesWhereTheRouteTurnsPointTheWayOn) {
    // Counted over all levels, so that the test cannot pass merely because no sign was built
    // anywhere.
    int signs = 0;
    for (int level = 0; level < 10; ++level) {
        GamePlayFixture game("checkpoint", level);
        game.Run(0.05);
        const auto& gates = game.gc().cplc->checkPoints;
        // The last gate has no next one to point to and is left out. Writing i + 1 < size also
        // avoids the unsigned wrap that size() - 1 would give for an empty list.
        for (size_t i = 0; i + 1 < gates.size(); ++i) {
            const Transform& at = gates[i]->transform();
            const Vec3 next = gates[i + 1]->transform().position();
            // The next gate seen from this one: z is the distance straight on, x the distance to
            // the side.
            const Vec3 ahead = at.InverseTransformPoint(next);
            // The angle off straight ahead, left and right treated alike. A next gate 10 ahead and
            // 10 to the side is at 45 degrees and needs a sign; 10 ahead and 5 to the side is
            // about 27 degrees and does not. A gate lying behind gives more than 90 degrees and
            // counts as a turn.
            const bool turns = std::fabs(std::atan2(ahead.x, ahead.z)) > 30 * kDeg2Rad;
            GameObject* sign = gates[i]->FindChild("turnSign");
            EXPECT_EQ(sign != nullptr, turns) << "level " << level + 1 << " gate " << i;
            if (!sign) continue;
            ++signs;
            // The sign's arrow points along its own +Z, so a model built along another axis fails
            // the checks below.
            const Vec3 tip = sign->transform().rotation() * Vec3(0, 0, 1);
            // Keeps only the sideways part, with its sign, and turns it into world space. A
            // positive dot product with the tip then means that the arrow points to the correct
            // side, whatever way the gate itself faces.
            const Vec3 way = at.rotation() * Vec3(ahead.x, 0, 0);
            EXPECT_GT(Dot(tip, way), 0) << "level " << level + 1 << " gate " << i;
            EXPECT_LT(std::fabs(Dot(tip, Vec3::Up())), 0.01f) << "it stands level";
            // The face of the sign is its local +Y. It must be opposite to the gate's forward
            // direction to within about 8 degrees, since the cosine of 8.1 degrees is 0.99.
            EXPECT_LT(Dot(sign->transform().rotation() * Vec3::Up(), at.forward()), -0.99f)
                << "its face turned to the driver coming through";
        }
        // The count adds up from level to level, so it speaks for level 1 alone only because that
        // level comes first in the loop.
        if (level == 0) {
            EXPECT_EQ(signs, 0) << "level 1 runs straight";
        }
    }
    EXPECT_GT(signs, 3);
}

// Every gate says what it is by shape as well as colour: each carries one arrow (down into it,
// or the sign pointing the way on), and only the finish a chequered banner. Checkpoint and
// transport routes and the farming levels' route points are all built alike.
TEST(GamePlayScene, EveryGateCarriesOneArrowAndOnlyTheFinishAChequeredBanner) {
    int finishes = 0, gatesSeen = 0;
    for (const char* mode : {"checkpoint", "transport", "farming"})
        for (int level = 0; level < 10; ++level) {
            GamePlayFixture game(mode, level);
            const GameController& gc = game.gc();
            // The list comes from whichever definition the controller holds; farming has neither
            // of the first two and falls through to its static instance. Only the pointers are
            // copied, so the gates examined are the scene's own.
            std::vector<GameObject*> gates = gc.cplc  ? gc.cplc->checkPoints
                                             : gc.tlc ? gc.tlc->wayPoints
                                                      : LevelController::instance->wayPoints;
            for (size_t i = 0; i < gates.size(); ++i) {
                SCOPED_TRACE(std::string(mode) + " level " + std::to_string(level + 1) + " gate " +
                             std::to_string(i));
                GameObject* beacon = gates[i]->FindChild("Visual/beacon");
                ASSERT_NE(beacon, nullptr);
                const bool sign = gates[i]->FindChild("turnSign") != nullptr;
                // Asks for the beacon's own flag because gates further along the route are still
                // inactive, and Shown would report every beacon on them as hidden. The two must
                // differ, so a gate with both arrows or with none fails.
                EXPECT_NE(beacon->activeSelf(), sign);
                auto* banner = gates[i]->FindChild("Visual/Banner")->GetComponent<MeshRenderer>();
                auto* collector = gates[i]->GetComponent<CheckpointCollector>();
                // A gate without a collector counts as no finish, so it must not carry the
                // chequered banner.
                const bool finish = collector && collector->isFinishPoint;
                EXPECT_EQ(banner->mesh()->name() == "ChequerBanner", finish);
                finishes += finish;
                ++gatesSeen;
            }
        }
    // Two modes of ten levels each, with at least one finish gate apiece, give the 20.
    EXPECT_GE(finishes, 20) << "every checkpoint and transport level ends at a finish gate";
    // The 30 levels must average more than two gates, which keeps empty gate lists from passing
    // unnoticed.
    EXPECT_GT(gatesSeen, 60);
}

// The gameplay banners sit in the top corners at the advert network's size, whatever the HUD's
// own scale; the pause button and the coin counter below them stay clear of them, of the timer
// and of the objective, and inside the window, in small, narrow, tall and wide windows at both
// ends of the UI scale.
TEST(GamePlayScene, PauseAndCoinsStayClearOfTheTopBanners) {
    // Free mode is used because it is the mode that shows the coin counter.
    GamePlayFixture game("freemode", 0);
    game.Run(0.1);
    GameObject* pause = game.world->Find("PauseBtn");
    GameObject* coins = game.gc().coinsTextObj;
    ASSERT_TRUE(pause && coins && coins->activeInHierarchy());
    struct Size {
        float w, h;
    };
    GameObject* objective = game.gc().objectivePopUp;
    GameObject* timer = game.world->Find("timerPanel");
    ASSERT_TRUE(objective && timer);
    // The comparisons are strict, so rectangles that only touch do not overlap: a banner ending at
    // y = 50 and a button starting at y = 50 are clear of each other.
    auto overlap = [](const ScreenRect& a, const ScreenRect& b) {
        return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
    };
    for (const Size size :
         {Size{540, 700}, Size{640, 480}, Size{640, 900}, Size{1280, 720}, Size{3840, 1600}})
        for (const float scale : {0.75f, 1.0f, 1.5f}) {
            SCOPED_TRACE(std::to_string(int(size.w)) + "x" + std::to_string(int(size.h)) + " at " +
                         std::to_string(scale));
            Canvas::SetUserScale(scale);
            for (const auto anchor :
                 {ServiceWidgets::Anchor::TopLeft, ServiceWidgets::Anchor::TopRight}) {
                ServiceWidgets::Strip banner;  // a standard 320 x 50 banner, as in play
                banner.anchor = anchor;
                const ScreenRect slot = ServiceLayout::Strip(banner, size.w, size.h);
                for (GameObject* o : {pause, coins}) {
                    ScreenRect r;
                    ASSERT_TRUE(UiLayout::RectOf(*o, size.w, size.h, r));
                    EXPECT_FALSE(overlap(r, slot)) << o->name() << " under a banner";
                    for (GameObject* top : {objective, timer}) {
                        ScreenRect t;
                        ASSERT_TRUE(UiLayout::RectOf(*top, size.w, size.h, t));
                        EXPECT_FALSE(overlap(r, t)) << o->name() << " on " << top->name();
                    }
                    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= size.w && r.bottom() <= size.h)
                        << o->name() << " outside the window";
                }
            }
        }
    // The scale is static and outlives this fixture, so without this line later layout tests would
    // run at 1.5.
    Canvas::SetUserScale(1);
}

TEST(GamePlayScene, StoredSteeringControlsShowTheWheel) {
    GamePlayFixture game("checkpoint", 0);
    // The fixture's constructor installs a fresh store and loads the scene at once, so the choice
    // can only be stored afterwards. The scene is then loaded a second time to be built with it.
    Prefs::SetString("Controls", "Steering");
    game.world->scenes().LoadScene("GamePlay");
    game.Run(0.05);
    EXPECT_FALSE(Shown(game.gc().directionalBtns));
    EXPECT_TRUE(Shown(game.gc().steeringBtn));
    // A click both stores the new choice and swaps the buttons straight away, without another
    // load.
    game.gc().OnClickDirectionBtn();
    EXPECT_EQ(Prefs::GetString("Controls"), "Directional");
    EXPECT_TRUE(Shown(game.gc().directionalBtns));
}

// The wheel holds the angle it was dragged to for as long as it is held, then turns back to the
// middle over a short time once let go.
TEST(GamePlayScene, TheSteeringWheelHoldsItsAngleWhileHeld) {
    GamePlayFixture game("checkpoint", 0);
    Prefs::SetString("Controls", "Steering");
    game.world->scenes().LoadScene("GamePlay");
    game.Run(0.1);
    auto* drive = game.gc().controlsUI->GetComponent<TouchDriveControls>();
    ASSERT_NE(drive, nullptr);
    Slider* wheel = drive->steeringWheel;
    ScreenRect r;
    // The rectangle and the pointer calls must use the same window size, otherwise the presses
    // below would miss the wheel.
    ASSERT_TRUE(UiLayout::RectOf(wheel->gameObject(), 1920, 1080, r));
    UiPointer pointer;
    // Gripped at the top of the rim and turned a quarter clockwise, to its right side.
    const UiVec2 mid = r.center();
    // Gripped near the rim, 5% down from the top edge, because at the centre there is no angle to
    // turn from. The grip alone must leave the value at 0: only the drag after it turns the wheel.
    pointer.Down(*game.world, 1920, 1080, mid.x, r.y + r.height * 0.05f);
    EXPECT_EQ(wheel->value(), 0);
    pointer.Move(*game.world, 1920, 1080, r.x + r.width * 0.95f, mid.y);
    const float held = wheel->value();
    EXPECT_GT(held, 0.6f);
    game.Run(1);
    EXPECT_FLOAT_EQ(wheel->value(), held) << "held still, the wheel keeps its angle";
    EXPECT_FLOAT_EQ(DrivingInput::Player().steer, held);
    EXPECT_FALSE(DrivingInput::Player().steerDigital) << "the wheel is analogue";
    pointer.Up(*game.world, 1920, 1080, r.x + r.width * 0.95f, mid.y);
    // The return is looked at twice: after 0.1 s the wheel must be somewhere between the held
    // angle and the middle, and after 0.6 s in all it must be at exactly 0.
    game.Run(0.1);
    EXPECT_GT(wheel->value(), 0) << "it turns back over a short time, not at once";
    EXPECT_LT(wheel->value(), held);
    game.Run(0.5);
    EXPECT_EQ(wheel->value(), 0);
    EXPECT_EQ(DrivingInput::Player().steer, 0);
}

// Steered by keys, the on-screen wheel turns with the tractor's wheels and lets the keys steer:
// it shows the turn without writing it back.
TEST(GamePlayScene, TheSteeringWheelShowsKeySteering) {
    GamePlayFixture game("checkpoint", 0);
    Prefs::SetString("Controls", "Steering");
    game.world->scenes().LoadScene("GamePlay");
    game.Run(0.5);
    Slider* wheel = game.gc().controlsUI->GetComponent<TouchDriveControls>()->steeringWheel;
    // Multiplying the value by the key's sign lets one check serve both directions: steering left,
    // a wheel at -0.5 gives 0.5, which is above 0.3.
    for (float key : {1.0f, -1.0f}) {
        DrivingInput::Player().Set(1, key, 0);
        // Marks the steering as coming from keys. Dragging the wheel leaves this flag false, so if
        // it is still set after a second of frames, the wheel has not taken over the input.
        DrivingInput::Player().steerDigital = true;
        game.Run(1);
        EXPECT_GT(wheel->value() * key, 0.3f) << "turned with the keys";
        EXPECT_EQ(DrivingInput::Player().steer, key) << "the keys steer";
        EXPECT_TRUE(DrivingInput::Player().steerDigital);
    }
    DrivingInput::Player().Clear();
    game.Run(1);
    EXPECT_NEAR(wheel->value(), 0, 0.01f) << "back upright with the tractor's wheels";
    EXPECT_EQ(DrivingInput::Player().steer, 0);
}

// Every shown piece of the HUD, the pause screen and the result screen lies inside the window,
// whatever its shape: scaled to fit by the smaller side, anchored as at the reference size.
TEST(GamePlayScene, TheHudFitsEveryWindowShape) {
    GamePlayFixture game("checkpoint", 0);
    game.Run(0.1);
    GameController& gc = game.gc();
    struct Size {
        float w, h;
    };
    // The null entry stands for the first pass, with the HUD alone and no screen opened. It needs
    // the cast because the type of a braced list can only be deduced when all its elements have
    // the same type.
    for (GameObject* screen :
         {static_cast<GameObject*>(nullptr), gc.pauseScreen, gc.gameCompleteScreen}) {
        if (screen) {
            screen->SetActive(true);
            game.Run(0.1);
        }
        for (const Size& z : {Size{540, 700}, Size{640, 480}, Size{640, 900}, Size{800, 600},
                              Size{1280, 720}, Size{2560, 1080}, Size{3840, 1600}}) {
            SCOPED_TRACE(std::to_string(int(z.w)) + "x" + std::to_string(int(z.h)));
            for (const UiElement& e : UiLayout::Build(*game.world, z.w, z.h)) {
                const ScreenRect& r = e.rect;
                EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= z.w + 0.5f &&
                            r.y + r.height <= z.h + 0.5f)
                    << e.object->Path() << " at " << r.x << "," << r.y << " size " << r.width << "x"
                    << r.height;
            }
        }
        if (screen) screen->SetActive(false);
    }
    // Fitting does not shrink it to a quarter in a narrow window: the widest rows need less
    // than the whole reference width.
    const auto timerHeight = [&game](float w, float h) {
        // If the text is not laid out at all the height is 0, and the strict comparison below
        // fails even when it is missing at both sizes.
        for (const UiElement& e : UiLayout::Build(*game.world, w, h))
            if (e.object->name() == "timerText") return e.rect.height;
        return 0.0f;
    };
    // Scaling by width alone would leave 540 / 1280, about 0.42 of the height, which is below the
    // 0.6 asked for.
    EXPECT_GT(timerHeight(540, 700), 0.6f * timerHeight(1280, 720));
}

TEST(GamePlayScene, PauseHoldsTheTimerAndResumeGoesOnFromTheSameValue) {
    GamePlayFixture game("checkpoint", 0);
    game.Run(1);
    GameController& gc = game.gc();
    const float before = gc.levelTimer;
    gc.OnClickPauseBtn();
    // Run counts real time, so frames go on during the pause and only the level clock must stand
    // still.
    game.Run(3);
    EXPECT_FLOAT_EQ(gc.levelTimer, before);
    EXPECT_TRUE(Shown(gc.pauseScreen));
    gc.OnClickResumeBtn();
    game.Run(1);
    EXPECT_NEAR(gc.levelTimer, before - 1, 0.05f);
}

TEST(GamePlayScene, RunningOutShowsTheFailScreenAndStopsTheTractor) {
    GamePlayFixture game("checkpoint", 0);
    // The level lasts 20 s and has no intro flight, so this runs one second past the end.
    game.Run(21);
    GameController& gc = game.gc();
    EXPECT_TRUE(Shown(gc.gameFailScreen));
    EXPECT_EQ(gc.timerText->text(), "00:00");
    EXPECT_FALSE(gc.tractor()->GetComponent<VehicleController>()->isControllerOn());
    // Failing does not freeze the world, so the tractor has to be stopped by switching its
    // controller off, as checked above.
    EXPECT_EQ(game.world->clock().timeScale(), 1.0f);
}

// Won is won: the clock stops at the finish, so running out later cannot open the fail screen
// over the result screen, and the tractor comes to rest with its controls put away.
TEST(GamePlayScene, AWonLevelStopsItsClockAndTheTractorAndCanNoLongerFail) {
    GamePlayFixture game("checkpoint", 0);
    game.Run(1);
    GameController& gc = game.gc();
    GameObject* t = gc.tractor();
    auto* vc = t->GetComponent<VehicleController>();
    DrivingInput::Player().Set(1, 0, 0);
    // Builds up speed first, so that the standstill checked at the end proves that the tractor was
    // braked.
    game.Run(2);
    ASSERT_GT(vc->speedKmh(), 5.0f);
    GameObject* finish = gc.cplc->checkPoints.back();
    // The finish is hidden until the route reaches it. Showing it by hand lets the test skip the
    // gates in between.
    finish->SetActive(true);
    const Vec3 at = finish->transform().position();
    // The offset is along world Z and the heading is kept, which puts the tractor in front of the
    // gate only because this level runs straight that way.
    t->transform().SetPose({at.x, at.y, at.z - 3}, t->transform().rotation());
    game.Run(0.2);
    ASSERT_TRUE(Shown(gc.gameCompleteScreen));
    // The store started out empty, so this is the whole reward. It is already saved now, while the
    // result screen is still counting up.
    const int paid = Prefs::GetInt("Cash");
    EXPECT_GT(paid, 0);
    const float left = gc.levelTimer;
    EXPECT_GT(left, 0);
    EXPECT_FALSE(Shown(gc.controlsUI));
    EXPECT_FALSE(vc->isControllerOn());

    // Runs beyond the moment when a clock that was still going would reach zero. The throttle
    // stays at full until Clear below, so the tractor has to be held against it.
    game.Run(left + 3);
    DrivingInput::Player().Clear();
    EXPECT_FLOAT_EQ(gc.levelTimer, left);
    EXPECT_FALSE(Shown(gc.gameFailScreen));
    EXPECT_TRUE(Shown(gc.gameCompleteScreen));
    EXPECT_NEAR(vc->speedKmh(), 0, 0.5f) << "held by its brake, whatever the keys say";
    EXPECT_EQ(game.world->clock().timeScale(), 1.0f) << "the count-ups run";
    EXPECT_EQ(gc.totalRewardTxt->text(), std::to_string(paid));
    EXPECT_EQ(Prefs::GetInt("Cash"), paid) << "the reward is paid once";
    // The index counts from zero, so winning level 0 unlocks the second level.
    EXPECT_EQ(Prefs::GetInt("checkpointUnlocked1"), 1);
}

TEST(GamePlayScene, FreeModeNeverFailsAndResetsToItsStartPoint) {
    GamePlayFixture game("freemode", 0);
    game.Run(0.1);
    GameController& gc = game.gc();
    ASSERT_NE(gc.fmc, nullptr);
    EXPECT_FALSE(gc.fmc->crops1.empty());
    EXPECT_FALSE(gc.fmc->crops2.empty());
    GameObject* start = gc.resetPos;
    ASSERT_NE(start, nullptr);
    // Free mode has a list of start points, and the test accepts whichever of them was taken.
    EXPECT_NE(std::find(gc.fmc->startPos.begin(), gc.fmc->startPos.end(), start),
              gc.fmc->startPos.end());
    const float timer = gc.levelTimer;
    // Half steering for four seconds takes the tractor well away from its start, so that the reset
    // has a distance to undo.
    DrivingInput::Player().Set(1, 0.5f, 0);
    game.Run(4);
    DrivingInput::Player().Clear();
    GameObject* t = gc.tractor();
    EXPECT_GT(Distance(t->transform().position(), start->transform().position()), 5.0f);

    gc.OnClickResetPositionBtn();
    game.Run(0.5);
    // Comes 0.5 s after the first press and must not begin the wait again. The release is checked
    // at 1.05 s; a restarted second would last until 1.5 s and fail there.
    gc.OnClickResetPositionBtn();  // a second press inside the first second
    auto* body = t->GetComponent<RigidBody>();
    auto* vc = t->GetComponent<VehicleController>();
    EXPECT_FALSE(vc->isControllerOn());
    EXPECT_TRUE(HasAll(body->constraints(), RigidbodyConstraints::FreezePositionX |
                                                RigidbodyConstraints::FreezePositionZ |
                                                RigidbodyConstraints::FreezeRotation));
    // Height is left free while X, Z and rotation are frozen, so the tractor can still settle on
    // the ground during the wait.
    EXPECT_FALSE(HasAll(body->constraints(), RigidbodyConstraints::FreezePositionY));
    game.Run(0.55);
    EXPECT_TRUE(vc->isControllerOn()) << "released one second after the first press";
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::None);
    const Vec3 at = t->transform().position(), home = start->transform().position();
    // Only the ground position is compared, because the height depends on how the tractor has
    // settled.
    EXPECT_NEAR(at.x, home.x, 0.3f);
    EXPECT_NEAR(at.z, home.z, 0.3f);
    game.Run(30);
    EXPECT_FALSE(Shown(gc.gameFailScreen));
    EXPECT_EQ(gc.levelTimer, timer);
}

TEST(GamePlayScene, NextWritesTheFollowingLevelAndLoadsItThroughTheLoadingScreen) {
    GamePlayFixture game("checkpoint", 4);
    game.Run(0.1);
    game.gc().OnClickNextGamePassBtn();
    EXPECT_EQ(Prefs::GetInt("SelectedLevel"), 5);
    EXPECT_EQ(Prefs::GetString("SelectedMode"), "checkpoint");
    EXPECT_TRUE(Shown(game.gc().loadingPanel));
    // Outlasts the loading screen. The controller is fetched again afterwards because the newly
    // loaded scene builds its own.
    game.Run(5.5);
    EXPECT_EQ(game.gc().levelInfo->text(), "Level: 6");
}

// Broken level data never starts a level: the scene explains why and offers the way home.
TEST(GamePlayScene, BrokenLevelDataShowsTheReasonInsteadOfALevel) {
    Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "furrow-broken-levels";
    std::filesystem::create_directories(dir);
    // The other modes keep their shipped files, so the farming case below fails for its level
    // number and not for its data.
    for (const char* f : {"farming.json", "transport.json", "freemode.json"})
        std::filesystem::copy_file(LevelLoader::DefaultDir() / f, dir / f,
                                   std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "checkpoint.json") << R"({"levels": [{"levelTime": 30, "levelReward": 10,
        "timeReward": 5, "checkPoints": [{"position": [0, 5], "finish": true}]}]})";
    // The fixture's scene callback holds its own copy of the assets, so a later load in the same
    // world reads this folder too.
    GamePlayAssets assets = GamePlayAssets::Shipped();
    assets.levelsDir = dir;
    struct Case {
        const char* mode;
        int level;
        const char* reason;
    };
    // Three different failures: a level with a required field missing, an index beyond the end of
    // a sound file, and a mode that does not exist.
    const Case cases[] = {
        {"checkpoint", 0, "checkpoint.json: level 1 (index 0): startPos: missing start pose"},
        {"farming", 12, "farming.json: level 13 (index 12): no such level; the file has 10"},
        {"orchard", 0, "SelectedMode \"orchard\" names no mode"},
    };
    for (const Case& c : cases) {
        GamePlayFixture game(c.mode, c.level, 0, assets);
        game.Run(0.5);
        // Read directly and not through gc(), which would dereference the null instance.
        EXPECT_EQ(GameController::instance, nullptr) << c.mode;
        EXPECT_EQ(game.world->FindComponent<VehicleController>(true), nullptr);
        GameObject* text = game.world->Find("levelErrorText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<Text>()->text(), c.reason);
    }
    GamePlayFixture game("checkpoint", 0, 0, assets);
    game.world->Find("HomeBtn")->GetComponent<Button>()->Press();
    game.Run(5.5);
    EXPECT_EQ(game.world->scenes().activeSceneName(), "MainMenu");
    std::filesystem::remove_all(dir);
}

// Each build reads the level files anew: a file edited since the last build, or another folder,
// is what the next build plays.
TEST(GamePlayScene, EachBuildReadsTheLevelFilesAsTheyAreNow) {
    Log::SetQuiet(true);
    // A folder of this run's own: two checkouts testing at once must not edit each other's files.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("furrow-edited-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* f : {"farming.json", "transport.json", "freemode.json"})
        std::filesystem::copy_file(LevelLoader::DefaultDir() / f, dir / f,
                                   std::filesystem::copy_options::overwrite_existing);
    GamePlayAssets edited = GamePlayAssets::Shipped();
    edited.levelsDir = dir;
    // Each call builds a whole world and tears it down again, so nothing but the files can carry
    // over between calls. The text is returned by value because its object dies with the fixture;
    // an empty string means that no error was shown.
    auto errorShown = [](const GamePlayAssets& assets) {
        GamePlayFixture game("checkpoint", 0, 0, assets);
        GameObject* text = game.world->Find("levelErrorText");
        return text ? text->GetComponent<Text>()->text() : std::string();
    };
    const std::string level = R"({"levels": [{"levelTime": 30, "levelReward": 10,
        "timeReward": 5, "checkPoints": [{"position": [0, 5], "finish": true}]}]})";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next build reads it. Opening it also discards what the file held before.
    std::ofstream(dir / "checkpoint.json") << level;
    EXPECT_EQ(errorShown(edited),
              "checkpoint.json: level 1 (index 0): startPos: missing start pose");
    // The shipped folder is read between two edits, so a result remembered from the previous
    // build, whatever its folder, would show up here.
    EXPECT_EQ(errorShown(GamePlayAssets::Shipped()), "");
    std::ofstream(dir / "checkpoint.json") << R"({"levels": []})";
    EXPECT_EQ(errorShown(edited), "checkpoint.json: levels: empty; needs at least one level");
    std::filesystem::remove(dir / "checkpoint.json");
    // The part after the second colon is the operating system's own wording for a missing file.
    EXPECT_EQ(errorShown(edited), "checkpoint.json: cannot be read: No such file or directory");
    // Copies without the overwrite option, which works only because the file has just been
    // removed.
    std::filesystem::copy_file(LevelLoader::DefaultDir() / "checkpoint.json",
                               dir / "checkpoint.json");
    EXPECT_EQ(errorShown(edited), "");
    std::filesystem::remove_all(dir);
}

// A level's ad zone is an unseen trigger inside its level object; a level without one has none.
TEST(GamePlayScene, AnAdZoneIsATriggerThatAsksForAnAdvert) {
    Log::SetQuiet(true);
    GamePlayFixture game("transport", 1);
    GameObject* zone = game.world->Find("transportModeLevels.1/adZone");
    ASSERT_NE(zone, nullptr);
    EXPECT_NE(zone->GetComponent<ShowAdsWithCollider>(), nullptr);
    auto* box = zone->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // A solid box would stop the tractor; as a trigger it only notices that something has entered.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(game.world->Find("transportModeLevels.0/adZone"), nullptr);
}

}  // namespace
}  // namespace furrow
