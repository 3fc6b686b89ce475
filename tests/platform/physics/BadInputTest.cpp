/*
 * Gives the physics unusable box sizes and joints that lack a body, and checks that it refuses
 * them with a message naming the object. The world has to keep stepping meanwhile, and a box that
 * is corrected later has to join in.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

TEST(PhysicsBadInput, BoxesWithoutAPositiveSizeAreRefusedByName) {
    const Vec3 sizes[] = {{0, 1, 1}, {1, -2, 1}, {1, 1, NAN}};
    for (const Vec3& size : sizes) {
        Log::SetQuiet(true);
        // Cleared for each size, so a message from the previous one cannot satisfy the check.
        Log::ClearHistory();
        World world;
        std::vector<TriggerHit> hits;
        GameObject* bad = MakeBox(world, "BadZone", {0, 0, 0}, size, true);
        bad->AddComponent<TriggerLog>(&hits);
        // Overlaps the zone from the start, so a zone that took part would log a hit; that gives
        // the empty `hits` below its meaning.
        GameObject* mover = MakeBox(world, "Mover", {0, 0, 0}, {1, 1, 1});
        mover->AddComponent<RigidBody>();
        Steps(world, 3);
        EXPECT_TRUE(Log::Contains("'BadZone' refused")) << size.x << " " << size.y;
        EXPECT_TRUE(hits.empty());
        EXPECT_EQ(PhysicsWorld::Of(world).colliderCount(), 1u) << "only the mover's box";

        // The size is read again at the next step. The mover has fallen just a few centimetres by
        // then and is still inside the larger zone, hence one hit.
        bad->GetComponent<BoxCollider>()->size = {3, 3, 3};  // fixed: it takes part again
        Steps(world, 1);
        EXPECT_EQ(PhysicsWorld::Of(world).colliderCount(), 2u);
        EXPECT_EQ(hits.size(), 1u);
    }
}

TEST(PhysicsBadInput, JointsWithoutBodiesAreRefusedByName) {
    Log::SetQuiet(true);
    Log::ClearHistory();
    World world;
    GameObject* cart = MakeBox(world, "Cart", {0, 5, 0}, {1, 1, 1});
    cart->AddComponent<RigidBody>();
    auto* waiting = cart->AddComponent<ConfigurableJoint>();  // all free: quietly waits
    Steps(world, 2);
    EXPECT_FALSE(waiting->isConnected());
    EXPECT_FALSE(Log::Contains("Cart"));

    // One locked axis is enough to turn quiet waiting into an error, since there is now something
    // to hold but no body to hold it to.
    waiting->xMotion = JointMotion::Locked;
    const float xBefore = cart->transform().position().x;
    // 2 m/s over 10 steps of 0.02 s is 0.4 m, twice the distance asked for below.
    cart->GetComponent<RigidBody>()->SetVelocity({2, 0, 0});
    Steps(world, 10);
    EXPECT_FALSE(waiting->isConnected());
    EXPECT_GT(cart->transform().position().x, xBefore + 0.2f) << "no axis is held to the world";
    EXPECT_TRUE(Log::Contains("joint on 'Cart' has no connected body"));

    GameObject* loose = MakeBox(world, "Loose", {3, 5, 0}, {1, 1, 1});
    auto* orphan = loose->AddComponent<ConfigurableJoint>();
    orphan->connectedBody = cart->GetComponent<RigidBody>();
    Steps(world, 2);
    EXPECT_TRUE(Log::Contains("joint on 'Loose' needs a rigid body"));
    EXPECT_FALSE(orphan->isConnected());
    // The cart began at height 5, so being lower shows it still falls despite the refused joints.
    EXPECT_LT(cart->transform().position().y, 5.0f) << "the world still runs";
}

}  // namespace
}  // namespace furrow
