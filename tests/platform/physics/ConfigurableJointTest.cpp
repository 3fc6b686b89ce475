/*
 * Hangs a box from a fixed hook and checks how the joint's motion settings decide whether it
 * stays, drops a little or falls. The hook is kinematic, so gravity moves the load alone. Motions
 * and the connected body are changed on a live joint, and following steps pick the changes up.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

struct HangCase {
    const char* name;
    JointMotion vertical;
    float expectedDrop;  // metres, or < 0 for "falls away"
};

TEST(ConfigurableJoint, VerticalMotionDecidesHowFarAHangingBoxDrops) {
    const HangCase cases[] = {
        {"locked", JointMotion::Locked, 0.0f},
        {"limited to 0.5 m", JointMotion::Limited, 0.5f},
        {"free", JointMotion::Free, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* hook = MakeBox(world, "Hook", {0, 10, 0}, {0.2f, 0.2f, 0.2f});
        BodyDef fixed;
        fixed.isKinematic = true;
        auto* hookBody = hook->AddComponent<RigidBody>(fixed);
        GameObject* load = MakeBox(world, "Load", {0, 9, 0}, {1, 1, 1});
        BodyDef def;
        def.mass = 20;
        load->AddComponent<RigidBody>(def);
        auto* joint = load->AddComponent<ConfigurableJoint>();
        // In the load's own space: its centre is at height 9, so the anchor lies at 10, the hook's
        // centre.
        joint->anchor = {0, 1, 0};  // at the hook
        joint->connectedBody = hookBody;
        joint->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked,
                          JointMotion::Locked);
        // Set after SetMotions, which would otherwise overwrite it with Locked.
        joint->yMotion = c.vertical;
        // Set in all three cases, though it matters just for Limited; the locked box must still
        // drop 0, not 0.5.
        joint->linearLimit = 0.5f;
        // Two seconds, enough for a free box to fall well beyond 5 m and for a limited one to
        // settle at its limit.
        Steps(world, 100);
        const float drop = 9.0f - load->transform().position().y;
        if (c.expectedDrop < 0)
            EXPECT_GT(drop, 5.0f);
        else
            EXPECT_NEAR(drop, c.expectedDrop, 0.03f);
        // True for the free case too: the other motions are still locked, so the joint exists
        // while the box falls.
        EXPECT_EQ(joint->isConnected(), true);
    }
}

TEST(ConfigurableJoint, ConnectingLaterHoldsFromThatPoseAndFreeingLetsGo) {
    World world;
    GameObject* hook = MakeBox(world, "Hook", {0, 10, 0}, {0.2f, 0.2f, 0.2f});
    BodyDef fixed;
    fixed.isKinematic = true;
    auto* hookBody = hook->AddComponent<RigidBody>(fixed);
    GameObject* load = MakeBox(world, "Load", {0, 9, 0}, {1, 1, 1});
    load->AddComponent<RigidBody>();
    auto* joint = load->AddComponent<ConfigurableJoint>();  // all free, nothing connected
    Steps(world, 10);
    EXPECT_FALSE(joint->isConnected());
    // The height after 0.2 s of falling. The joint must take this as its rest pose; pulling the
    // load back to 9 would miss the tolerance below.
    const float y = load->transform().position().y;
    EXPECT_LT(y, 9.0f);

    joint->connectedBody = hookBody;
    joint->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Locked,
                      JointMotion::Locked);
    Steps(world, 50);
    EXPECT_TRUE(joint->isConnected());
    EXPECT_NEAR(load->transform().position().y, y, 0.1f) << "held where it was when connected";

    // With all motions free the joint lets go although connectedBody is still set; a second of
    // falling covers more than the 3 m asked for.
    joint->SetMotions(JointMotion::Free, JointMotion::Free, JointMotion::Free, JointMotion::Free);
    Steps(world, 50);
    EXPECT_LT(load->transform().position().y, y - 3.0f);
}

}  // namespace
}  // namespace furrow
