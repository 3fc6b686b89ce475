/*
 * Backs a tractor into a tool and checks that hitching works when all of it is done inside the
 * physics trigger event. The fixture builds the ground, the tractor with a trigger volume, a hitch
 * point and a row of cells behind it. When that volume meets a tagged tool, Hitcher freezes the
 * tractor and attaches the tool, either as a child object or through a joint. Each test then lifts
 * the freeze, switches the controller back on and drives away to see that the tool comes along.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "scenes/models/VehiclePresets.h"
#include "tests/app/DriveFixtures.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

/// Counts the layer-10 cells its trigger meets.
class CellCount : public Component {
  public:
    // The comparison adds 1 for a layer-10 object and 0 for anything else, such as the ground.
    void OnTriggerEnter(Collider& other) override { cells += other.gameObject().layer() == 10; }
    int cells = 0;
};

/// What the farm does when the tractor's trigger volume meets a tool, all inside the event:
/// snap the tractor, freeze it, switch the controller off, switch the tool's box off and either
/// hang the tool on the hitch point (rigid) or connect its joint (towed).
class Hitcher : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        // The volume also meets cells and other colliders, so only the tag counts. The attached
        // flag makes the hitching happen once, however many contacts follow.
        if (other.gameObject().tag() != "ConnectMachine" || attached) return;
        GameObject& tool = other.gameObject();
        auto* vc = gameObject().GetComponent<VehicleController>();
        // The pose is set before the freeze, so the body is held at the stand pose and not where
        // the contact happened.
        transform().SetPose(standPose, Quat::Identity());
        gameObject().GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::FreezeAll);
        vc->SetControllerOn(false);
        // The kind of tool is told by its joint: with one it is towed and keeps its own place in
        // the world, without one it becomes a child of the hitch point.
        if (auto* joint = tool.GetComponent<ConfigurableJoint>()) {
            tool.GetComponent<Trailer>()->SetTowingVehicle(vc);
            joint->connectedBody = gameObject().GetComponent<RigidBody>();
            joint->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Limited,
                              JointMotion::Limited);
            joint->angularYLimit = 75;
            joint->angularZLimit = 10;
            tool.GetComponent<Trailer>()->SetEnabled(true);
        } else {
            tool.SetParent(backJoint);
            // A zero local pose puts the tool's origin exactly on the hitch point, turned the same
            // way.
            tool.transform().SetLocalPose({}, Quat::Identity());
        }
        // Switches off only the box that was met. A trigger on a child of the tool stays on and
        // can go on working the field.
        other.SetEnabled(false);
        attached = true;
    }
    GameObject* backJoint = nullptr;
    Vec3 standPose{};
    bool attached = false;
};

class Hitch : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        MakeGround(world);
        tractor = MakeTractor(world, &input);
        GameObject& t = tractor->gameObject();
        GameObject* volume = MakeBox(world, "TriggerVolume", {}, {2.6f, 2.2f, 6.0f}, true, &t);
        volume->transform().SetLocalPosition({0, 0, -0.5f});
        backJoint = world.CreateObject("backJoint", &t);
        backJoint->transform().SetLocalPosition(kTractorHitch);
        hitcher = t.AddComponent<Hitcher>();
        hitcher->backJoint = backJoint;
        // Eight cells from z = -14 to z = -28, two metres apart and 1.8 long, so there is a gap
        // between neighbours and each is entered separately.
        for (int z = 0; z < 8; ++z) {
            GameObject* cell = MakeBox(world, "Cell", {0, 0.1f, -14.0f - 2.0f * float(z)},
                                       {1.8f, 0.2f, 1.8f}, true);
            cell->SetLayer(10);
        }
        // Lets the tractor settle on its wheels before a test starts to drive.
        RunSeconds(world, 0.5f);
    }

    World world;
    DrivingInput input;
    VehicleController* tractor = nullptr;
    GameObject* backJoint = nullptr;
    Hitcher* hitcher = nullptr;
};

TEST_F(Hitch, RigidlyHitchedToolRidesOnTheTractorAndWorksTheField) {
    // A cutter standing behind the tractor: its own body and box, and a working trigger child.
    GameObject* cutter = MakeBox(world, "Cutter", {0, 0.6f, -4.5f}, {2.4f, 0.8f, 1.2f});
    cutter->SetTag("ConnectMachine");
    BodyDef def;
    def.mass = 400;
    cutter->AddComponent<RigidBody>(def);
    GameObject* work = MakeBox(world, "Work", {}, {2.4f, 1.0f, 1.0f}, true, cutter);
    work->transform().SetLocalPosition({0, -0.6f, -0.4f});
    auto* count = work->AddComponent<CellCount>();
    hitcher->standPose = {0, 1.45f, 0.5f};

    input.Set(-0.5f, 0, 0);  // back up into it
    // Gives up after 300 frames of 0.02 s, six seconds of game time, so a missed contact fails the
    // assertion below instead of looping forever.
    for (int i = 0; i < 300 && !hitcher->attached; ++i) world.Frame(0.02);
    ASSERT_TRUE(hitcher->attached);
    EXPECT_EQ(cutter->parent(), backJoint);
    // The reverse throttle is still set during this second, so staying within a centimetre shows
    // that the freeze and the switched-off controller hold.
    RunSeconds(world, 1);
    EXPECT_LT(Distance(tractor->transform().position(), hitcher->standPose), 0.01f)
        << "snapped and frozen";

    // Released, it reverses over the field with the cutter on the hitch.
    tractor->gameObject().GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::None);
    tractor->SetControllerOn(true);
    RunSeconds(world, 10);
    // The last cell is centred on z = -28 and the cutter rides behind the tractor, so a tractor
    // beyond -27 has carried it over the whole row.
    EXPECT_LT(tractor->transform().position().z, -27.0f);
    EXPECT_LT(Distance(cutter->transform().position(), backJoint->transform().position()), 1e-3f);
    // Exactly one count per cell: fewer would mean a missed trigger, more a cell entered twice.
    EXPECT_EQ(count->cells, 8);
    EXPECT_LT(std::fabs(tractor->transform().position().x), 0.3f) << "its own tool never pushes";
}

TEST_F(Hitch, TowedToolIsConnectedInTheEventAndFollowsFromTheNextStep) {
    GameObject* trailerObj = world.CreateObject("Tanker");
    trailerObj->SetTag("ConnectMachine");
    trailerObj->transform().SetPosition({0, 1.2f, -8.0f});
    BodyDef def;
    def.mass = 1200;
    def.centerOfMass = {0, -0.3f, 0};
    trailerObj->AddComponent<RigidBody>(def);
    AddBox(trailerObj, {2.0f, 1.0f, 4.0f}, false, {0, 0.2f, 0});
    auto* joint = trailerObj->AddComponent<ConfigurableJoint>();
    joint->anchor = kTrailerEye;
    auto* trailer = trailerObj->AddComponent<Trailer>(VehiclePresets::Get("trailer"));
    // Off until the event, where Hitcher enables it after setting the towing vehicle and the
    // joint.
    trailer->SetEnabled(false);
    // The stand pose puts the tractor's hitch on the drawbar eye.
    hitcher->standPose = trailerObj->transform().TransformPoint(kTrailerEye) - kTractorHitch;
    RunSeconds(world, 0.5f);

    input.Set(-0.4f, 0, 0);
    for (int i = 0; i < 300 && !hitcher->attached; ++i) world.Frame(0.02);
    ASSERT_TRUE(hitcher->attached);
    RunSeconds(world, 0.5f);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_TRUE(trailer->isTowed());

    tractor->gameObject().GetComponent<RigidBody>()->SetConstraints(RigidbodyConstraints::None);
    tractor->SetControllerOn(true);
    input.Set(0.8f, 0, 0);
    RunSeconds(world, 3);
    EXPECT_GT(tractor->transform().position().z, 5.0f);
    EXPECT_GT(trailerObj->transform().position().z, 0.0f) << "pulled along";
    // Adds steering, so the joint is also tested in a turn and not just in a straight pull.
    input.Set(0.8f, 0.8f, 0);
    RunSeconds(world, 4);
    // The hitch and the eye are one point seen from two bodies, so their distance is how far the
    // locked joint has been pulled apart.
    const float gap = Distance(tractor->transform().TransformPoint(kTractorHitch),
                               trailerObj->transform().TransformPoint(kTrailerEye));
    EXPECT_LT(gap, 0.05f);
}

}  // namespace
}  // namespace furrow
