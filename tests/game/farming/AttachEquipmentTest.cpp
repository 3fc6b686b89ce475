/*
 * Hitches machines to a tractor and checks what changes at once, what the hand-over changes three
 * seconds later, and how towed machines move afterwards. Some tests pass a machine's box straight
 * to OnTriggerEnter, while others drive the tractor backwards until physics makes the contact.
 * Rigid tools become children of the tractor's back joint; towed ones keep their own body and are
 * held by a configurable joint. Driving stays off until the hand-over, so a test that steers has
 * to run past three seconds first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/farming/MachineType.h"
#include "game/gameplay/ArrowDir.h"
#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/render/Animator.h"
#include "platform/vehicle/Trailer.h"
#include "tests/game/farming/FarmFixture.h"

namespace furrow {
namespace {
using namespace furrow::test;

// The margins around the three-second mark are counted in these steps, and the driving loops
// advance one step at a time.
constexpr float kTick = 0.02f;

TEST(AttachEquipment, EachKindHitchesAsItShouldAndHandsBackAfterThreeSeconds) {
    struct Case {
        // What is hitched to which tractor, and the result expected from that pair. The tractor
        // matters as well as the kind: the grass liner hangs at 0 on tractor 0 but at 1.5 on
        // tractor 1.
        machineType kind;
        int tractorIndex;
        bool rigid;
        float height;       // on the hitch point, rigid kinds
        const char* state;  // the animator's state right after the hitch
    };
    // The expected state is the one right after the hitch. The haymaker and the grass picker start
    // closed, the other kinds here start open.
    const Case cases[] = {
        {machineType::grassCutter, 0, true, 0, "OpenMachine"},
        {machineType::grassCutter, 3, true, 0, "OpenMachine"},
        {machineType::grassLiner, 0, true, 0, "OpenMachine"},
        {machineType::grassLiner, 1, true, 1.5f, "OpenMachine"},
        {machineType::landHorsch, 2, true, 1.5f, "OpenMachine"},
        {machineType::ruchAxis, 4, true, 1.5f, "OpenMachine"},
        {machineType::pesticideSeeds, 1, true, 1.5f, "OpenMachine"},
        {machineType::haymaker, 0, false, 0, "CloseMachine"},
        {machineType::grassPicker, 0, false, 0, "CloseMachine"},
        {machineType::waterTanker, 0, false, 0, "OpenMachine"},
        {machineType::sprayingTanker, 2, false, 0, "OpenMachine"},
        {machineType::trolly, 0, false, 0, "OpenMachine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MachineKindName(c.kind)) + " on tractor " +
                     std::to_string(c.tractorIndex));
        // A new farm for each case keeps the hitch, the objective counter and the frozen bodies of
        // one case out of the next.
        FarmFixture farm("farming", c.tractorIndex);
        LevelController* level = farm.Level();
        BuiltMachine m = farm.Machine(c.kind);
        // Towed machines need this half second to settle on their wheels before the stand pose is
        // read, because the tractor is later compared with that pose to within 1e-4.
        farm.Run(0.5f);
        GameObject* stand = m.root->GetComponent<MachineType>()->tractorPosition;
        const Vec3 standAt = stand->transform().position();

        // The stand pose puts the tractor on the ground with its hitch point on the machine's.
        EXPECT_NEAR(standAt.y, 0, 0.25f) << "towed ones settle a little on their wheels";
        // A rigid tool's origin sits `height` above its hitch point, so a root at y 1.5 with
        // height 1.5 has its hitch point at y 0. A towed machine's hitch point is its joint
        // anchor, taken into world space.
        const Vec3 machineHitch = c.rigid ? m.root->transform().position() - Vec3{0, c.height, 0}
                                          : m.root->transform().TransformPoint(
                                                m.root->GetComponent<ConfigurableJoint>()->anchor);
        EXPECT_LT(Distance(stand->transform().TransformPoint(kTractorBackJoint), machineHitch),
                  1e-3f);

        // Calling the handler directly lets the checks below see the hitch before a single frame
        // has run, so what they find was done inside this call.
        farm.hitch->OnTriggerEnter(farm.BoxOf(m));
        EXPECT_TRUE(farm.hitch->isAttached);
        EXPECT_EQ(farm.hitch->machineType, c.kind);
        EXPECT_EQ(farm.hitch->tractorPosition, stand);
        EXPECT_FALSE(m.root->child(3)->activeSelf()) << "highlighter";
        EXPECT_FALSE(farm.BoxOf(m).enabled());
        EXPECT_TRUE(farm.gc->fader->activeSelf());
        EXPECT_FALSE(farm.gc->controlsUI->activeSelf());
        EXPECT_FALSE(farm.Driving());
        EXPECT_EQ(farm.Constraints(farm.tractor), RigidbodyConstraints::FreezeAll);
        // The tractor is moved onto the stand pose rather than driven there, and it is frozen so
        // that nothing shifts it during the fade.
        EXPECT_LT(Distance(farm.tractor->transform().position(), standAt), 1e-4f);
        EXPECT_EQ(farm.farmFixtureCamera()->distance, 13);
        EXPECT_EQ(farm.farmFixtureCamera()->height, 5.5f);
        EXPECT_EQ(m.root->GetComponent<Animator>()->currentState(), c.state);
        if (c.rigid) {
            // As a child of the back joint the tool follows the tractor's transform, and its local
            // offset carries only the height.
            EXPECT_EQ(m.root->parent(), farm.hitch->backJoint);
            EXPECT_EQ(m.root->transform().localPosition(), (Vec3{0, c.height, 0}));
            // However high the tool hangs, its looks stay on the ground under the hitch point.
            EXPECT_NEAR(m.root->child(0)->transform().position().y,
                        farm.hitch->backJoint->transform().position().y, 1e-3f);
        } else {
            // A towed machine must not be parented, since the joint alone ties the two bodies
            // together. The joint allows no sideways slip or pitch, but leaves limited yaw and
            // roll for turns and uneven ground.
            EXPECT_EQ(m.root->parent(), nullptr);
            auto* joint = m.root->GetComponent<ConfigurableJoint>();
            EXPECT_EQ(joint->connectedBody, farm.tractor->GetComponent<RigidBody>());
            EXPECT_EQ(joint->xMotion, JointMotion::Locked);
            EXPECT_EQ(joint->angularXMotion, JointMotion::Locked);
            EXPECT_EQ(joint->angularYMotion, JointMotion::Limited);
            EXPECT_EQ(joint->angularZMotion, JointMotion::Limited);
            EXPECT_TRUE(m.root->GetComponent<Trailer>()->enabled());
        }
        // Hitching a haymaker moves the route on by one point straight away, without waiting for
        // the hand-over.
        EXPECT_EQ(level->currentWayPoint, c.kind == machineType::haymaker ? 1 : 0);

        // With 0.02 s ticks this stops at 2.96 s, and the three ticks run further down end at 3.02
        // s. The two checks thus bracket the hand-over without depending on the exact tick it
        // lands on.
        farm.Run(3.0f - 2 * kTick);
        EXPECT_EQ(level->currentObjective, 0) << "not before 3 s";
        EXPECT_FALSE(farm.Driving());
        farm.Run(3 * kTick);
        EXPECT_EQ(level->currentObjective, 1);
        EXPECT_EQ(farm.gc->objectiveText->text(), "step 1");
        EXPECT_TRUE(farm.gc->controlsUI->activeSelf());
        EXPECT_TRUE(farm.Driving());
        EXPECT_EQ(farm.Constraints(farm.tractor), RigidbodyConstraints::None);
        EXPECT_EQ(farm.Constraints(m.root), RigidbodyConstraints::None);
    }
}

// The picker has two separate timings: its body is released with the hand-over at 3 s, but its
// animation opens only at 5 s. The runs stop at 4.9 s and 5.1 s, one on each side of the opening.
TEST(AttachEquipment, GrassPickerStaysFrozenUntilTheHandOverAndOpensAtFiveSeconds) {
    FarmFixture farm;
    farm.Level();
    BuiltMachine picker = farm.Machine(machineType::grassPicker);
    farm.Run(0.2f);
    farm.hitch->OnTriggerEnter(farm.BoxOf(picker));
    EXPECT_EQ(farm.Constraints(picker.root), RigidbodyConstraints::FreezeAll);
    auto* animator = picker.root->GetComponent<Animator>();
    farm.Run(4.9f);
    EXPECT_EQ(farm.Constraints(picker.root), RigidbodyConstraints::None) << "released at 3 s";
    EXPECT_EQ(animator->currentState(), "CloseMachine");
    farm.Run(0.2f);
    EXPECT_EQ(animator->currentState(), "OpenMachine");
}

TEST(AttachEquipment, TimingsStandStillWhileTheGameIsPaused) {
    FarmFixture farm;
    LevelController* level = farm.Level();
    BuiltMachine m = farm.Machine(machineType::grassCutter);
    farm.Run(0.2f);
    farm.hitch->OnTriggerEnter(farm.BoxOf(m));
    // One second counts before the pause and 2.1 after it, 3.1 in all, which is just past the
    // hand-over. The ten seconds in between would be more than enough if the timer ignored the
    // time scale.
    farm.Run(1);
    farm.world.clock().SetTimeScale(0);
    farm.Run(10);
    EXPECT_EQ(level->currentObjective, 0);
    farm.world.clock().SetTimeScale(1);
    farm.Run(2.1f);
    EXPECT_EQ(level->currentObjective, 1);
}

// The hitch updates its remembered machine, kind, animator and stand on a second touch, yet leaves
// the first machine attached. Code that reads those fields while hitched can therefore be looking
// at the machine last touched, not the one being pulled.
TEST(AttachEquipment, ASecondMachineTouchedWhileHitchedIsRememberedButNotHitched) {
    FarmFixture farm;
    LevelController* level = farm.Level();
    BuiltMachine first = farm.Machine(machineType::grassCutter);
    BuiltMachine second = farm.Machine(machineType::waterTanker, {10, 0, -20}, "machines.1");
    farm.Run(0.2f);
    farm.hitch->OnTriggerEnter(farm.BoxOf(first));
    // The first hand-over has to finish here, so that the objective is already 1 and a second
    // hand-over would show as 2.
    farm.Run(3.1f);
    const Vec3 secondAt = second.root->transform().position();

    farm.hitch->OnTriggerEnter(farm.BoxOf(second));
    EXPECT_EQ(farm.hitch->temp, &farm.BoxOf(second));
    EXPECT_EQ(farm.hitch->machineType, machineType::waterTanker);
    EXPECT_EQ(farm.hitch->equipmentAnimator, second.root->GetComponent<Animator>());
    EXPECT_EQ(farm.hitch->tractorPosition,
              second.root->GetComponent<MachineType>()->tractorPosition);
    EXPECT_FALSE(second.root->child(3)->activeSelf()) << "its highlighter goes";
    EXPECT_TRUE(farm.BoxOf(second).enabled()) << "but nothing is hitched";
    EXPECT_TRUE(farm.Driving());
    EXPECT_EQ(second.root->GetComponent<ConfigurableJoint>()->connectedBody, nullptr);
    EXPECT_EQ(first.root->parent(), farm.hitch->backJoint);
    // Four seconds is longer than the hand-over delay, so one started by the second touch would
    // have fired by now.
    farm.Run(4);
    EXPECT_EQ(level->currentObjective, 1) << "no second hand-over";
    EXPECT_LT(Distance(second.root->transform().position(), secondAt), 0.05f);
}

TEST(AttachEquipment, OnlyMachinesTaggedForHitchingAreTaken) {
    FarmFixture farm;
    BuiltMachine m = farm.Machine(machineType::grassCutter);
    // The tag is checked before anything is stored or hidden: afterwards the hitch remembers no
    // box and the highlighter is still on.
    m.root->SetTag("Untagged");
    farm.hitch->OnTriggerEnter(farm.BoxOf(m));
    EXPECT_FALSE(farm.hitch->isAttached);
    EXPECT_EQ(farm.hitch->temp, nullptr);
    EXPECT_TRUE(m.root->child(3)->activeSelf());
}

// The route point advances in both modes, but the arrow gets a target only in farming. No time is
// run, so both happen within the trigger call.
TEST(AttachEquipment, HaymakerPointsTheArrowAtTheNextRoutePointOnlyInFarming) {
    for (const char* mode : {"farming", "transport"}) {
        SCOPED_TRACE(mode);
        FarmFixture farm(mode);
        LevelController* level = farm.Level();
        auto* arrow = farm.gc->arrowDir->GetComponent<ArrowDir>();
        BuiltMachine m = farm.Machine(machineType::haymaker);
        farm.hitch->OnTriggerEnter(farm.BoxOf(m));
        EXPECT_EQ(level->currentWayPoint, 1);
        EXPECT_EQ(arrow->target, std::string(mode) == "farming" ? level->wayPoints[1] : nullptr);
    }
}

// Follows one free-mode tool through hitching, unhitching by button and hitching again. The tool
// has to return to the parent it had before, and its box must come back on before it can be taken
// again.
TEST(AttachEquipment, FreeModeToolsUnhitchAndCanBeHitchedAgain) {
    FarmFixture farm("freemode");
    // The tool's parent before the hitch, and the one it is expected to have again after each
    // release.
    GameObject* area = farm.world.CreateObject("FreeMode");
    BuiltMachine tool = farm.Machine(machineType::grassCutterFreeMode);
    tool.root->SetParent(area, true);
    farm.Run(0.2f);
    farm.hitch->OnTriggerEnter(farm.BoxOf(tool));
    EXPECT_EQ(tool.root->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(farm.gc->deAttachBtn->activeSelf());
    farm.Run(3.1f);
    EXPECT_EQ(farm.gc->objectiveText->text(), "Cut the crops to earn coins!");

    farm.Run(2);
    const Vec3 droppedAt = tool.root->transform().position();
    farm.gc->deAttachBtn->GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(farm.hitch->isAttached);
    EXPECT_EQ(tool.root->parent(), area);
    // Changing the parent must keep the world position, otherwise the tool would jump when it
    // leaves the back joint.
    EXPECT_LT(Distance(tool.root->transform().position(), droppedAt), 1e-4f)
        << "dropped where it was";
    EXPECT_EQ(farm.farmFixtureCamera()->distance, 6);
    EXPECT_EQ(farm.farmFixtureCamera()->height, 5.5f) << "the height stays the tool's";
    EXPECT_FALSE(farm.gc->deAttachBtn->activeSelf());
    // The box stays off for about three seconds after the release, which gives the player time to
    // pull away; the run of 3.1 s below passes that delay.
    EXPECT_FALSE(farm.BoxOf(tool).enabled());
    // The player drives off; a tractor still touching the tool would take it again.
    farm.tractor->transform().SetPosition({30, 0, 0});
    farm.Run(3.1f);
    EXPECT_TRUE(farm.BoxOf(tool).enabled());
    EXPECT_TRUE(tool.root->child(3)->activeSelf());

    // A second hitch adds a second listener: the first unhitches, the second finds nothing
    // hitched and does nothing.
    farm.hitch->OnTriggerEnter(farm.BoxOf(tool));
    EXPECT_EQ(tool.root->parent(), farm.hitch->backJoint);
    auto& click = farm.gc->deAttachBtn->GetComponent<Button>()->onClick;
    EXPECT_EQ(click.listenerCount(), 2u);
    farm.Run(3.1f);
    click.Invoke();
    EXPECT_FALSE(farm.hitch->isAttached);
    EXPECT_EQ(tool.root->parent(), area);
}

TEST(AttachEquipment, DrivingIntoAToolHitchesItAndTheTowedOneFollowsThroughATurn) {
    FarmFixture farm;
    farm.Level();
    // The tanker waits behind the tractor, facing the same way; the tractor backs into it.
    BuiltMachine tanker = farm.Machine(machineType::waterTanker, {0, 0, -6.5f});
    farm.Run(1);
    auto* vc = farm.tractor->GetComponent<VehicleController>();
    DrivingInput input;
    // The controller keeps a pointer to this local, so later Set calls take effect without
    // assigning it again.
    vc->input = &input;
    input.Set(-0.4f, 0, 0);
    // Backs up for at most 400 ticks, which is 8 s, and stops at the first contact. If the tractor
    // never reaches the tool, the assertion ends the test instead of the loop running on.
    for (int i = 0; i < 400 && !farm.hitch->isAttached; ++i) farm.world.Frame(kTick);
    ASSERT_TRUE(farm.hitch->isAttached);
    // The tractor is frozen until the hand-over at 3 s, so steering earlier would only waste
    // driving time.
    farm.Run(3.2f);
    input.Set(0.8f, 0.7f, 0);
    // The turn may bring the tractor round to where it started: the farthest point counts.
    float farthest = 0;
    for (int i = 0; i < 8; ++i) {
        farm.Run(1);
        farthest = std::max(farthest, Distance(tanker.root->transform().position(), {0, 0, -6.5f}));
    }
    const Vec3 hitchAt = farm.hitch->backJoint->transform().position();
    const Vec3 eye = tanker.root->transform().TransformPoint(
        tanker.root->GetComponent<ConfigurableJoint>()->anchor);
    // The joint anchor still has to lie on the tractor's hitch point after eight seconds of
    // turning, which shows that the joint holds under load.
    EXPECT_LT(Distance(hitchAt, eye), 0.1f);
    EXPECT_GT(farthest, 5.0f) << "towed away";
}

/// Heading of the trolley against the tractor's, degrees (-180..180].
float FoldDegrees(const GameObject& tractor, const GameObject& trolley) {
    // Heading is 0 along +z and 90 along +x.
    auto heading = [](const Transform& t) {
        return std::atan2(t.forward().x, t.forward().z) * kRad2Deg;
    };
    // The remainder brings the difference back to the short way round: -170 against 170 gives
    // -340, which becomes 20.
    return std::remainder(heading(trolley.transform()) - heading(tractor.transform()), 360.0f);
}

// Backing up on full lock folds a trolley round its drawbar. It stops where a real drawbar
// stops, short of the tractor, and driving on pulls it straight again: no jackknife to be
// stuck in, whichever way it folds and whatever angle the level asks for.
TEST(AttachEquipment, ATrolleyPushedToFoldStaysWithinTheDrawbarAndPullsStraightAgain) {
    // Both steering sides are tried with a modest and a very wide requested angle, four runs in
    // all, and the same limit must hold in each.
    for (float steer : {-1.0f, 1.0f})
        for (float asked : {60.0f, 170.0f}) {
            FarmFixture farm;
            farm.Level();
            MachineData d;
            d.kind = machineType::trolly;
            d.pose.position = {0, 0, -7};
            // The machine is built by hand here because the yaw limit it asks for has to be set
            // before BuildMachine makes it.
            d.jointAngularY = asked;
            GameObject* trolley = BuildMachine(farm.world, nullptr, "trolly", d).root;
            farm.Run(1);
            auto* vc = farm.tractor->GetComponent<VehicleController>();
            DrivingInput input;
            vc->input = &input;
            input.Set(-0.4f, 0, 0);
            for (int i = 0; i < 400 && !farm.hitch->isAttached; ++i) farm.world.Frame(kTick);
            ASSERT_TRUE(farm.hitch->isAttached);
            farm.Run(3.2f);

            input.Set(-1, steer, 0);
            float widest = 0;
            // 400 steps of 0.02 s make 8 s of reversing on full lock. Sampling at every step
            // catches the widest fold even if the trolley swings back before the end.
            for (int i = 0; i < 8 * 50; ++i) {
                farm.Run(0.02f);
                widest = std::max(widest, std::fabs(FoldDegrees(*farm.tractor, *trolley)));
            }
            // The bound is the hitch's own drawbar limit, so asking for 170 must not widen it. The
            // 3 degrees allow for some give in the joint.
            EXPECT_LE(widest, AttachEquipment::kDrawbarLimitDegrees + 3.0f)
                << "steer " << steer << ", asked " << asked;
            // Without this lower bound the test would also pass if the trolley had hardly turned.
            EXPECT_GT(widest, 45.0f) << "it did fold";

            input.Set(1, 0, 0);
            farm.Run(8);
            EXPECT_LT(std::fabs(FoldDegrees(*farm.tractor, *trolley)), 15.0f)
                << "steer " << steer << ", asked " << asked;
        }
}

}  // namespace
}  // namespace furrow
