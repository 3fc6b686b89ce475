/*
 * Checks rigid bodies through what their transforms show: falling and resting, frozen axes, moves
 * made by code, kinematic and parented bodies, pausing, and raycasts. Scenes are built from boxes
 * and run at one 0.02 s step per frame, so 50 steps are one second. The expected bounds follow
 * from that and leave room for solver error.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;
using RC = RigidbodyConstraints;

// Centred half a metre down and 1 m thick, so its top is at y = 0 and a 1 m box rests on it with
// its centre at 0.5.
GameObject* Ground(World& world) { return MakeBox(world, "Ground", {0, -0.5f, 0}, {50, 1, 50}); }

RigidBody* DynamicBox(World& world, const std::string& name, Vec3 at,
                      GameObject* parent = nullptr) {
    GameObject* o = MakeBox(world, name, at, {1, 1, 1}, false, parent);
    BodyDef def;
    def.mass = 10;
    return o->AddComponent<RigidBody>(def);
}

TEST(RigidBody, FallsAndComesToRestOnStaticGround) {
    World world;
    Ground(world);
    RigidBody* box = DynamicBox(world, "Box", {0, 3, 0});
    Steps(world, 150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(box->velocity().Length(), 0.05f);
}

// The three flags tell what must still move; the test compares both ways, so an axis that is
// wrongly held fails too.
struct ConstraintCase {
    const char* name;
    RigidbodyConstraints constraints;
    bool xMoves, yMoves, turns;
};

TEST(RigidBody, FrozenAxesHoldUnderGravityAndImpulseUntilCleared) {
    const ConstraintCase cases[] = {
        {"none", RC::None, true, true, true},
        {"position Y", RC::FreezePositionY, true, false, true},
        {"position X and rotation", RC::FreezePositionX | RC::FreezeRotation, false, true, false},
        {"all", RC::FreezeAll, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        RigidBody* box = DynamicBox(world, "Box", {0, 10, 0});
        box->SetConstraints(c.constraints);
        // One step with the constraints on, so `start` is the pose from which the pushes are
        // measured.
        Steps(world, 1);
        const Vec3 start = box->transform().position();
        box->AddImpulse({20, 0, 0});  // 2 m/s sideways for 10 kg
        box->SetAngularVelocity({0, 90, 0});
        // Half a second: 2 m/s gives about 1 m sideways, and gravity more than 1 m down, both
        // clear of the 0.5 m threshold. A held axis stays well under it.
        Steps(world, 25);
        const Vec3 p = box->transform().position();
        EXPECT_EQ(std::fabs(p.x - start.x) > 0.5f, c.xMoves);
        EXPECT_EQ(std::fabs(p.y - start.y) > 0.5f, c.yMoves);
        EXPECT_EQ(Angle(box->transform().rotation(), Quat::Identity()) > 10.0f, c.turns);

        box->SetConstraints(RC::None);
        const float y = box->transform().position().y;
        // 0.2 s from rest is a fall of roughly 0.2 m, so the 0.05 m bound also holds for the
        // bodies that were frozen until now.
        Steps(world, 10);
        EXPECT_LT(box->transform().position().y, y - 0.05f) << "cleared: gravity acts again";
    }
}

TEST(RigidBody, CodeMovesTeleportAndKinematicBodiesOnlyFollowTheirTransform) {
    World world;
    Ground(world);
    RigidBody* box = DynamicBox(world, "Box", {0, 0.5f, 0});
    Steps(world, 20);
    box->transform().SetPosition({5, 0.5f, 5});
    // The step must take over the position set by code; writing the body's old pose back would
    // return the box to x = 0.
    Steps(world, 1);
    EXPECT_NEAR(box->transform().position().x, 5, 1e-3f);
    EXPECT_NEAR(box->transform().position().z, 5, 1e-3f);

    RigidBody* lift = DynamicBox(world, "Lift", {-5, 3, 0});
    lift->SetKinematic(true);
    Steps(world, 50);
    // Compared exactly: a kinematic body's transform may not change at all unless code changes it.
    EXPECT_EQ(lift->transform().position(), (Vec3{-5, 3, 0})) << "no gravity on a kinematic body";
    lift->transform().SetPosition({-5, 4, 0});
    Steps(world, 1);
    EXPECT_EQ(lift->transform().position(), (Vec3{-5, 4, 0}));

    lift->SetKinematic(false);
    // Falling 3.5 m takes about 0.85 s, so 1.2 s leaves time to come to rest on the ground.
    Steps(world, 60);
    EXPECT_NEAR(lift->transform().position().y, 0.5f, 0.05f) << "dynamic again: it falls";
}

TEST(RigidBody, BodyBelowAnotherBodyRidesAlongWithoutHittingIt) {
    World world;
    Ground(world);
    RigidBody* cart = DynamicBox(world, "Cart", {0, 0.5f, 0});
    // A tool hitched rigidly: its own body, parked overlapping the cart's box on purpose.
    RigidBody* tool = DynamicBox(world, "Tool", {0, 0.5f, -0.8f});
    // Both boxes are 1 m long and 0.8 m apart, so they overlap by 0.2 m. Parenting has to stop
    // them from colliding, or the solver would push them apart.
    tool->gameObject().SetParent(&cart->gameObject());
    Steps(world, 10);
    const Vec3 offset = tool->transform().localPosition();
    cart->SetVelocity({0, 0, 3});
    // 0.6 s at 3 m/s is at most 1.8 m; asking for 1 m allows for friction on the ground.
    Steps(world, 30);
    EXPECT_GT(cart->transform().position().z, 1.0f);
    EXPECT_LT(Distance(tool->transform().localPosition(), offset), 1e-4f);
    EXPECT_LT(std::fabs(cart->transform().position().x), 0.01f) << "no push from its own tool";
}

TEST(RigidBody, TimeScaleZeroStopsThePhysics) {
    World world;
    RigidBody* box = DynamicBox(world, "Box", {0, 10, 0});
    // Gets the box falling first, so the pause has to stop a body that already has speed.
    Steps(world, 5);
    world.clock().SetTimeScale(0);
    const Vec3 p = box->transform().position();
    const int64_t steps = PhysicsWorld::Of(world).stepCount();
    Steps(world, 30);
    EXPECT_EQ(box->transform().position(), p);
    // The step count shows that no steps were run, not merely that the box stayed put.
    EXPECT_EQ(PhysicsWorld::Of(world).stepCount(), steps);
}

// From y = 10 downwards the ray meets the zone's top at 4.5, the crate's at 2.5 and the ground at
// 0. Skipping triggers makes the crate nearest at 7.5, and masking out its layer 3 leaves the
// ground. No step has run, so queries must see newly made colliders by themselves.
TEST(RigidBody, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    World world;
    Ground(world);
    GameObject* crate = MakeBox(world, "Crate", {0, 2, 0}, {1, 1, 1});
    crate->SetLayer(3);
    MakeBox(world, "Zone", {0, 4, 0}, {1, 1, 1}, true);
    auto& physics = PhysicsWorld::Of(world);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate") << "triggers are skipped";
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, ~(1u << 3)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    // The last argument lets triggers count as hits, which makes the zone the nearest.
    ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, hit, PhysicsWorld::kAllLayers, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
    EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, 1, 0}, 20, hit));
}

}  // namespace
}  // namespace furrow
