/*
 * Drives a tractor and one machine into a filling station and checks, step by step, what the
 * station does to them. StationScene builds the level, the machine and a single station; a test
 * then calls Hitch and Enter, which invoke the trigger handlers directly, and moves time on with
 * Run. Hitch has to come before Enter for a filling to start, because the station ignores a
 * tractor with nothing hitched. Results are read from the machine's CropsCollision flags, the
 * level's objective counter and the station's own collider.
 */
#include <gtest/gtest.h>

#include "game/farming/WaterTankTrigger.h"
#include "platform/physics/ConfigurableJoint.h"
#include "tests/scenes/farming/FarmFixture.h"

namespace furrow {
namespace {
using namespace furrow::test;

/// A level with one machine of `kind`, hitched, and a station bound to it.
struct StationScene : FarmFixture {
    BuiltMachine machine;
    WaterTankTrigger* station = nullptr;

    StationScene(machineType kind, bool withMachinePose) {
        Level(4);
        machine = Machine(kind);
        StationData d;
        d.kind = "water";
        d.zone.pose.position = {30, 0, 0};
        d.tractorPos.position = {30, 0, 2};
        // Left unset, machinePos makes the station park the machine on the tractor's hitch
        // instead. When set it lies 8 m from tractorPos (z -6 against 2), so neither position
        // check can pass on the other's pose.
        if (withMachinePose) d.machinePos = PoseData{{30, 0, -6}, Quat::Identity()};
        BuildStations(world, nullptr, {d}, {machine});
        station = world.Find("stations.0")->GetComponent<WaterTankTrigger>();
        Run(0.1f);
    }
    void Hitch() {
        hitch->OnTriggerEnter(BoxOf(machine));
        // Gives the hitching time to finish. It also completes the first objective, which the
        // counts in the tests build on.
        Run(3.1f);
    }
    void Enter() { station->OnTriggerEnter(*tractor->GetComponent<BoxCollider>()); }
    CropsCollision& cc() const { return *machine.work->GetComponent<CropsCollision>(); }
    // The station switches its own collider off once it accepts a tractor, so a disabled collider
    // marks it as used.
    bool Spent() const { return !station->gameObject().GetComponent<BoxCollider>()->enabled(); }
};

TEST(WaterTankTrigger, FillsTheBoundMachineAfterOneOneAndFiveSeconds) {
    struct Case {
        machineType kind;
        bool CropsCollision::*flag;  // null: a station of no use to this kind
    };
    const Case cases[] = {
        {machineType::ruchAxis, &CropsCollision::isFilledWithSeeds},
        {machineType::waterTanker, &CropsCollision::isFilldedWithWater},
        {machineType::pesticideSeeds, &CropsCollision::isFilldedWithPesticidesSeeds},
        {machineType::sprayingTanker, &CropsCollision::isFilldedWithSprayingChemicals},
        {machineType::landHorsch, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MachineKindName(c.kind));
        // Towed tanks are parked on a pose of their own; mounted tools ride on the tractor.
        const bool towed = IsTowedKind(c.kind);
        StationScene s(c.kind, towed);
        s.Hitch();
        s.Enter();
        EXPECT_TRUE(s.Spent());
        EXPECT_FALSE(s.station->highlighter->activeSelf());
        EXPECT_FALSE(s.gc->controlsUI->activeSelf());
        EXPECT_TRUE(s.gc->fader->activeSelf());
        EXPECT_EQ(s.Constraints(s.tractor), RigidbodyConstraints::FreezeAll);
        EXPECT_LT(Distance(s.tractor->transform().position(), {30, 0, 2}), 1e-4f);
        if (towed) {
            EXPECT_EQ(s.Constraints(s.machine.root), RigidbodyConstraints::FreezeAll);
            EXPECT_LT(Distance(s.machine.root->transform().position(), {30, 0, -6}), 1e-4f);
        }

        // Times since Enter: particles off at 0.96 s and on at 1.02 s, the object in the machine
        // shown by 2.02 s, the objective still 1 at 6.92 s and 2 at 7.02 s. That brackets 1 + 1 +
        // 5 = 7 s closely from both sides.
        s.Run(0.96f);
        EXPECT_FALSE(s.station->fillingParticle->activeSelf());
        s.Run(0.06f);
        EXPECT_TRUE(s.station->fillingParticle->activeSelf());
        if (s.station->objectInMachine) {
            EXPECT_FALSE(s.station->objectInMachine->activeSelf());
            s.Run(1.0f);
            EXPECT_TRUE(s.station->objectInMachine->activeSelf());
        } else {
            // Spends the same second as the other branch, so the later times hold whether or not
            // there is an object to show.
            s.Run(1.0f);
        }
        s.Run(4.9f);
        EXPECT_EQ(s.level->currentObjective, 1) << "only the hitch so far";
        s.Run(0.1f);
        EXPECT_EQ(s.level->currentObjective, 2);
        EXPECT_EQ(s.gc->objectiveText->text(), "step 2");
        // Compares member pointers, so just the flag that belongs to the kind may be true. For
        // landHorsch c.flag is null and equals none of the four: all must stay false, although the
        // objective still advances.
        for (bool CropsCollision::*f :
             {&CropsCollision::isFilledWithSeeds, &CropsCollision::isFilldedWithWater,
              &CropsCollision::isFilldedWithPesticidesSeeds,
              &CropsCollision::isFilldedWithSprayingChemicals})
            EXPECT_EQ(s.cc().*f, f == c.flag);
        EXPECT_FALSE(s.station->fillingParticle->activeSelf());
        EXPECT_TRUE(s.gc->controlsUI->activeSelf());
        EXPECT_EQ(s.Constraints(s.tractor), RigidbodyConstraints::None);
        EXPECT_EQ(s.Constraints(s.machine.root), RigidbodyConstraints::None);
    }
}

TEST(WaterTankTrigger, WaitsForAHitchedMachineAndActsOnce) {
    StationScene s(machineType::waterTanker, false);
    s.Enter();
    EXPECT_FALSE(s.Spent()) << "nothing hitched: ignored, still live";
    EXPECT_TRUE(s.Driving());
    s.station->OnTriggerEnter(s.BoxOf(s.machine));
    EXPECT_FALSE(s.Spent()) << "only the tractor counts";

    s.Hitch();
    s.Enter();
    EXPECT_TRUE(s.Spent());
    // Without a pose of its own the tanker is parked on the parked tractor's hitch.
    s.Run(0.1f);
    // The anchor is in the tanker's local space and has to be taken to world space before it can
    // be compared with the hitch.
    const Vec3 eye = s.machine.root->transform().TransformPoint(
        s.machine.root->GetComponent<ConfigurableJoint>()->anchor);
    EXPECT_LT(Distance(eye, s.hitch->backJoint->transform().position()), 0.02f);
    // Makes 7.2 s since Enter, past the 7 s filling. An objective of 2 is one step for the hitch
    // and one for the filling, so the ignored entries earlier counted for nothing.
    s.Run(7.1f);
    EXPECT_TRUE(s.cc().isFilldedWithWater);
    EXPECT_EQ(s.level->currentObjective, 2);
}

TEST(WaterTankTrigger, TheFillingStandsStillBehindThePauseScreen) {
    StationScene s(machineType::ruchAxis, false);
    s.Hitch();
    s.Enter();
    s.Run(3);
    s.world.clock().SetTimeScale(0);
    // Three of the seven seconds are gone here, so 20 s would more than cover the 4 s left if the
    // wait ignored the time scale. Afterwards 4.1 s is enough, which shows that the first three
    // were kept.
    s.Run(20);
    EXPECT_FALSE(s.cc().isFilledWithSeeds);
    s.world.clock().SetTimeScale(1);
    s.Run(4.1f);
    EXPECT_TRUE(s.cc().isFilledWithSeeds);
}

}  // namespace
}  // namespace furrow
