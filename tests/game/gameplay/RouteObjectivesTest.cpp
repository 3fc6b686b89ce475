/*
 * Drives the trigger handlers of route points and of the cargo pickup by calling OnTriggerEnter
 * directly with a tagged collider, then checks what they leave behind. The fixtures build a small
 * level by hand: a controller with an ordered list of points, the first one shown, hooked into the
 * shared `gc` next to the arrow and the minimap route. Passing a point moves the controller's
 * index on, shows the next point and aims arrow and minimap at it. Hitch, cargo and objective
 * state are set as plain fields, so a test can start in the middle of a level. Mode and controller
 * must be in place before the first trigger.
 */
#include <gtest/gtest.h>

#include "game/farming/AttachEquipment.h"
#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/CheckpointCollector.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/TransportLevelController.h"
#include "game/gameplay/TransportPickupObject.h"
#include "game/gameplay/WaypointerCollector.h"
#include "platform/minimap/MinimapRoutes.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace furrow {
namespace {

struct RouteFixture : test::GameplayFixture {
    // Default member initialisers run after the GameplayFixture base is built and before the
    // constructor body, so `gc` and `world` are ready here and `routes` can be handed to `gc`
    // below.
    ArrowDir* arrow = gc->arrowDir->AddComponent<ArrowDir>();
    MinimapRoutes* routes = world.CreateObject("minimap")->AddComponent<MinimapRoutes>();
    RouteFixture() {
        gc->minimapRoutes = routes;
        gc->gameCompleteScreen = world.CreateObject("gameCompleteScreen");
        // Starts hidden, so finding it active later can only mean that the level was completed.
        gc->gameCompleteScreen->SetActive(false);
    }
};

struct CheckpointLevel : RouteFixture {
    CheckPointLevelController* c = nullptr;
    // Runs parallel to `c->checkPoints`: the same index gives the component here and its object
    // there.
    std::vector<CheckpointCollector*> points;
    /// Checkpoints adding `times`, then the finish point.
    explicit CheckpointLevel(std::vector<int> times, const char* mode = "checkpoint") {
        Prefs::SetString("SelectedMode", mode);
        GameObject* level = world.CreateObject("level");
        c = level->AddComponent<CheckPointLevelController>();
        // The finish is one more entry that adds no time: {12, 0, 7} becomes 12, 0, 7, 0, which
        // makes four points with the last one the finish.
        times.push_back(0);
        for (size_t i = 0; i < times.size(); ++i) {
            GameObject* p = world.CreateObject("checkPoints." + std::to_string(i), level);
            p->transform().SetPosition({0, 0, float(10 * i)});
            auto* cc = p->AddComponent<CheckpointCollector>();
            cc->timeToAdd = times[i];
            cc->isFinishPoint = i + 1 == times.size();
            // A later point starts hidden, so seeing it active proves that the collector before it
            // switched it on.
            p->SetActive(i == 0);
            c->checkPoints.push_back(p);
            points.push_back(cc);
        }
        gc->cplc = c;
        // Base for the expected timers: 30 + 12 = 42, then 42 + 0 = 42, then 42 + 7 = 49.
        gc->levelTimer = 30;
    }
};

// Enters the three counting points in order and checks the whole hand-over after each, then enters
// the finish, which ends the level without changing the count.
TEST(CheckpointCollector, CountsEachCheckpointAddsItsTimeAndFinishesAtTheLast) {
    CheckpointLevel level({12, 0, 7});
    Collider& player = level.Other("Player");
    // The total shown includes the finish, so three checkpoints read 1/4, 2/4 and 3/4.
    const int n = 4;
    struct Step {
        int k;
        float timer;
    };
    // `k` is the count after the entry, so index k - 1 is the point just entered and index k the
    // one that follows. For k = 3 these are points 2 and 3, the latter being the finish.
    for (Step s : {Step{1, 42}, Step{2, 42}, Step{3, 49}}) {
        level.points[size_t(s.k - 1)]->OnTriggerEnter(player);
        EXPECT_EQ(level.gc->checkpointText->text(), std::to_string(s.k) + "/" + std::to_string(n));
        EXPECT_FLOAT_EQ(level.gc->levelTimer, s.timer);
        EXPECT_FALSE(level.c->checkPoints[size_t(s.k - 1)]->activeSelf());
        EXPECT_TRUE(level.c->checkPoints[size_t(s.k)]->activeSelf());
        EXPECT_EQ(level.arrow->target, level.c->checkPoints[size_t(s.k)]);
        EXPECT_EQ(level.routes->destination(), level.c->checkPoints[size_t(s.k)]);
        // The reset position is the point just passed, even though that object has been hidden by
        // now.
        EXPECT_EQ(level.gc->resetPos, level.c->checkPoints[size_t(s.k - 1)]);
        EXPECT_TRUE(level.gc->resetPosBtn->activeSelf());
    }
    EXPECT_FALSE(level.gc->gameCompleteScreen->activeSelf());
    level.points[3]->OnTriggerEnter(player);
    EXPECT_TRUE(level.gc->gameCompleteScreen->activeSelf());
    EXPECT_EQ(level.gc->checkpointText->text(), "3/4") << "the finish is never counted";
    EXPECT_TRUE(level.c->checkPoints[3]->activeSelf()) << "the finish stays";
}

// Two points, times 5 and 0. Entries with other tags at point 0 must change nothing, and the last
// point, stripped of its finish flag, has no successor to move on to.
TEST(CheckpointCollector, IgnoresOtherTagsAndAPointWithoutANextOneOnlyMovesTheResetPoint) {
    CheckpointLevel level({5});
    level.points[0]->OnTriggerEnter(level.Other("Harvester"));
    level.points[0]->OnTriggerEnter(level.Other("ConnectMachine"));
    EXPECT_EQ(level.c->currentCheckPoint, 0);
    EXPECT_FALSE(level.gc->resetPosBtn->activeSelf());
    // A stray last point that is not a finish point.
    level.points[1]->isFinishPoint = false;
    // Set by hand because no Player has passed point 0. Index 1 is the last in a list of two, so
    // moving on would leave the list.
    level.c->currentCheckPoint = 1;
    level.points[1]->OnTriggerEnter(level.Other("Player"));
    EXPECT_EQ(level.c->currentCheckPoint, 1);
    EXPECT_EQ(level.gc->resetPos, &level.points[1]->gameObject());
    // Still the starting 30, which also shows that the refused entries at point 0 did not add its
    // 5.
    EXPECT_FLOAT_EQ(level.gc->levelTimer, 30);
}

/// A transport level: the route point at the pickup, two delivery points (the second is the
/// finish), and a tractor that can hitch the trolley and carry the cargo.
struct TransportLevel : RouteFixture {
    TransportLevelController* t = nullptr;
    std::vector<CheckpointCollector*> pts;
    GameObject* tractor = nullptr;
    AttachEquipment* hitch = nullptr;
    TransportLevel() {
        Prefs::SetString("SelectedMode", "transport");
        GameObject* level = world.CreateObject("level");
        t = level->AddComponent<TransportLevelController>();
        // Indexed by `currentObjective`: 0 is "hitch", 1 is "load", 2 is "deliver".
        t->objectiveText = {"hitch", "load", "deliver"};
        t->objectsToPickup = world.CreateObject("objectsToPickup", level);
        t->objectinTrolly = world.CreateObject("objectinTrolly", level);
        // The cargo exists twice, at the pickup and in the trolley. Unloaded means the first is
        // shown and the second hidden; Load() swaps them.
        t->objectinTrolly->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            GameObject* p = world.CreateObject("wayPoints." + std::to_string(i), level);
            pts.push_back(p->AddComponent<CheckpointCollector>());
            // Not zero on purpose: if a transport point did add time, a timer of 20 would read 29
            // and the test would notice.
            pts.back()->timeToAdd = 9;
            // Point 0 stands at the pickup and asks for no cargo; points 1 and 2 do.
            pts.back()->needsCargo = i > 0;
            p->SetActive(i == 0);
            t->wayPoints.push_back(p);
        }
        pts[2]->isFinishPoint = true;
        gc->tlc = t;
        gc->objectivePopUp = world.CreateObject("objectivePopUp");
        gc->objectiveText = Label("objectiveText");
        tractor = world.CreateObject("tractors.0");
        tractor->SetTag("Player");
        // The hitch sits on the same object as the collider made by Tractor(), so its state
        // belongs to whatever enters the point.
        hitch = tractor->AddComponent<AttachEquipment>();
    }
    // Adds a further collider to the same tractor on each call. Other() would not do here, because
    // the collider has to belong to the object that carries the hitch.
    Collider& Tractor() { return *tractor->AddComponent<BoxCollider>(); }
    // Puts the level in the state that TransportPickupObject leaves after loading, objective 2
    // included, without running that component.
    void Load() {
        t->objectsToPickup->SetActive(false);
        t->objectinTrolly->SetActive(true);
        t->currentObjective = 2;
    }
};

TEST(CheckpointCollector, TransportRoutePointsMoveOnWithoutCountingOrTime) {
    TransportLevel f;
    f.hitch->isAttached = true;
    f.gc->levelTimer = 20;
    // A marker text: a count such as 1/3 would overwrite it.
    f.gc->checkpointText->SetText("-");
    f.pts[0]->OnTriggerEnter(f.Tractor());
    EXPECT_EQ(f.t->currentWaypoint, 1);
    EXPECT_TRUE(f.t->wayPoints[1]->activeSelf());
    EXPECT_FALSE(f.t->wayPoints[0]->activeSelf());
    EXPECT_EQ(f.arrow->target, f.t->wayPoints[1]);
    EXPECT_FLOAT_EQ(f.gc->levelTimer, 20);
    EXPECT_EQ(f.gc->checkpointText->text(), "-");
    // Has to come before points 1 and 2, which refuse a tractor without cargo.
    f.Load();
    f.pts[1]->OnTriggerEnter(f.Tractor());
    f.pts[2]->OnTriggerEnter(f.Tractor());
    EXPECT_TRUE(f.gc->gameCompleteScreen->activeSelf());
}

// Driving the route alone pays nothing: the point at the pickup wants the trolley, the delivery
// and the finish want the cargo in it too; a refused point stays and repeats the objective.
TEST(CheckpointCollector, TransportPointsCountOnlyWithTheTrolleyAndThenTheCargo) {
    struct Case {
        const char* name;
        bool hitched, loaded;
        // Index into `wayPoints`: 0 pickup, 1 delivery, 2 finish.
        int point;
        bool counts;
    };
    const Case cases[] = {
        {"pickup point, nothing hitched", false, false, 0, false},
        {"pickup point, trolley hitched", true, false, 0, true},
        {"delivery point, empty trolley", true, false, 1, false},
        {"delivery point, cargo but no trolley", false, true, 1, false},
        {"delivery point, loaded trolley", true, true, 1, true},
        {"finish, empty trolley", true, false, 2, false},
        {"finish, loaded trolley", true, true, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new level for each case, since a counted point changes the index, the shown points and
        // the completion state.
        TransportLevel f;
        f.hitch->isAttached = c.hitched;
        if (c.loaded) f.Load();
        // Leaves just the point under test shown, with the index to match, as if the route had
        // been driven that far. Otherwise point 0 would still be visible in the later cases.
        for (GameObject* p : f.t->wayPoints) p->SetActive(false);
        f.t->currentWaypoint = c.point;
        f.t->wayPoints[size_t(c.point)]->SetActive(true);
        f.gc->objectivePopUp->SetActive(false);
        f.pts[size_t(c.point)]->OnTriggerEnter(f.Tractor());
        const bool finish = c.point == 2;
        EXPECT_EQ(f.gc->gameCompleteScreen->activeSelf(), finish && c.counts);
        // The finish has no next point, so index and visibility are compared for points 0 and 1
        // alone. Point 1 gives index 2 when it counts and stays at 1 when refused.
        if (!finish) {
            EXPECT_EQ(f.t->currentWaypoint, c.point + (c.counts ? 1 : 0));
            EXPECT_EQ(f.t->wayPoints[size_t(c.point)]->activeSelf(), !c.counts);
        }
        if (!c.counts) {
            EXPECT_FALSE(f.gc->levelWon);
            EXPECT_TRUE(f.gc->objectivePopUp->activeSelf()) << "says what is missing";
            // Compared through the controller's own index, because Load() sets it to 2 and the
            // unloaded cases leave it where it was.
            EXPECT_EQ(f.gc->objectiveText->text(),
                      f.t->objectiveText[size_t(f.t->currentObjective)]);
            EXPECT_FALSE(f.gc->resetPosBtn->activeSelf());
        }
    }
}

// Walks three points to the end. Point 0 hides once passed, point 1 stays because it is marked as
// being on an objective, and point 2 ends the route.
TEST(WaypointerCollector, TractorOrHarvesterAdvanceTheRouteAndTheLastPointClearsIt) {
    RouteFixture f;
    GameObject* level = f.world.CreateObject("level");
    auto* d = level->AddComponent<LevelController>();
    std::vector<WaypointerCollector*> pts;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = f.world.CreateObject("wayPoints." + std::to_string(i), level);
        pts.push_back(p->AddComponent<WaypointerCollector>());
        p->SetActive(false);
        d->wayPoints.push_back(p);
    }
    pts[1]->isOnObjective = true;
    d->wayPoints[0]->SetActive(true);
    // Aimed at the first point by hand, so both the change to point 1 and the clearing at the end
    // are visible.
    f.routes->SetDestination(d->wayPoints[0]);

    pts[0]->OnTriggerEnter(f.Other("Player"));
    EXPECT_EQ(d->currentWayPoint, 1);
    EXPECT_FALSE(d->wayPoints[0]->activeSelf());
    EXPECT_TRUE(d->wayPoints[1]->activeSelf());
    EXPECT_EQ(f.arrow->target, d->wayPoints[1]);
    EXPECT_EQ(f.routes->destination(), d->wayPoints[1]);
    EXPECT_EQ(f.gc->resetPos, d->wayPoints[0]);
    int confetti = 0;
    // Each active effect adds 1, so the sum says how many were started by passing one point.
    for (GameObject* fx : f.gc->confettiFx) confetti += fx->activeSelf();
    EXPECT_EQ(confetti, 1);

    pts[1]->OnTriggerEnter(f.Other("Untagged"));
    EXPECT_EQ(d->currentWayPoint, 1);
    pts[1]->OnTriggerEnter(f.Other("Harvester"));
    EXPECT_EQ(d->currentWayPoint, 2);
    EXPECT_TRUE(d->wayPoints[1]->activeSelf()) << "a work place stays visible";
    pts[2]->OnTriggerEnter(f.Other("Player"));
    // The index stops at the last valid value; 3 would lie outside the three points.
    EXPECT_EQ(d->currentWayPoint, 2);
    EXPECT_EQ(f.routes->destination(), nullptr) << "the route ends with its last point";
}

// The roles are reversed compared with the points above: the component rides on the tractor and
// the collider it meets is the cargo zone, known by its tag.
TEST(TransportPickupObject, LoadsTheCargoOnceAndOnlyWithSomethingHitched) {
    RouteFixture f;
    Prefs::SetString("SelectedMode", "transport");
    GameObject* level = f.world.CreateObject("level");
    auto* t = level->AddComponent<TransportLevelController>();
    t->objectiveText = {"hitch", "load", "deliver"};
    t->objectsToPickup = f.world.CreateObject("objectsToPickup", level);
    t->objectinTrolly = f.world.CreateObject("objectinTrolly", level);
    t->objectinTrolly->SetActive(false);
    f.gc->tlc = t;
    f.gc->objectivePopUp = f.world.CreateObject("objectivePopUp");
    f.gc->objectivePopUp->SetActive(false);
    f.gc->objectiveText = f.Label("objectiveText");
    GameObject* tractor = f.world.CreateObject("tractors.0");
    auto* hitch = tractor->AddComponent<AttachEquipment>();
    auto* pickup = tractor->AddComponent<TransportPickupObject>();
    Collider& zone = f.Other("pickupobject");

    pickup->OnTriggerEnter(zone);
    EXPECT_TRUE(t->objectsToPickup->activeSelf()) << "no trailer, no cargo";
    EXPECT_EQ(t->currentObjective, 0);
    // Stands in for hitching the trolley: "hitch" is done and "load" is the current objective.
    hitch->isAttached = true;
    t->currentObjective = 1;
    pickup->OnTriggerEnter(f.Other("Player"));
    EXPECT_TRUE(t->objectsToPickup->activeSelf());
    pickup->OnTriggerEnter(zone);
    EXPECT_FALSE(t->objectsToPickup->activeSelf());
    EXPECT_TRUE(t->objectinTrolly->activeSelf());
    EXPECT_EQ(t->currentObjective, 2);
    EXPECT_TRUE(f.gc->objectivePopUp->activeSelf());
    EXPECT_EQ(f.gc->objectiveText->text(), "deliver");
    // The zone can be entered again after loading. Another advance would give index 3, past the
    // three objective texts.
    pickup->OnTriggerEnter(zone);
    EXPECT_EQ(t->currentObjective, 2) << "loading twice would skip an objective";
}

}  // namespace
}  // namespace furrow
