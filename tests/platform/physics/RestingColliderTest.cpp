// Static colliders and the parts of bodies rest between steps and are looked at again only when
// something asks: each way code can change a resting collider is seen by the next query, as it
// was before colliders rested.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

struct RestingScene {
    World world;
    GameObject* stand = world.CreateObject("Stand");
    GameObject* crate = MakeBox(world, "Crate", {0, 2, 0}, {1, 1, 1}, false, stand);
    GameObject* cart = world.CreateObject("Cart");
    RestingScene() {
        Log::SetQuiet(true);
        MakeBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60});
        cart->transform().SetPosition({20, 0, 0});
        BodyDef def;
        def.isKinematic = true;
        cart->AddComponent<RigidBody>(def);
        MakeBox(world, "CartBed", {20, 0.25f, 0}, {1, 0.5f, 1}, false, cart);
        Steps(world, 5);  // everything static has come to rest
    }
    /// What a ray straight down from 10 m above (x, 0) meets.
    RaycastHit Down(float x) {
        RaycastHit hit;
        PhysicsWorld::Of(world).Raycast({x, 10, 0}, {0, -1, 0}, 20, hit);
        return hit;
    }
    BoxCollider* box() { return crate->GetComponent<BoxCollider>(); }
};

TEST(RestingColliders, EveryChangeToARestingColliderIsSeenByTheNextQueryAndStep) {
    struct Case {
        const char* what;
        std::function<void(RestingScene&)> change;
        float x;              // where the ray looks down
        const char* hits;     // the object it meets
        float distance;       // from 10 m up
        bool onCart = false;  // the crate is then part of the cart's body
    };
    const Case cases[] = {
        {"its parent moved",
         [](RestingScene& s) {
             s.stand->transform().SetPosition({0, 3, 0});
         },
         0, "Crate", 4.5f},
        {"its parent scaled",
         [](RestingScene& s) {
             s.stand->transform().SetLocalScale({1, 2, 1});
         },
         0, "Crate", 5},
        {"itself moved away",
         [](RestingScene& s) {
             s.crate->transform().SetPosition({5, 2, 0});
         },
         0, "Ground", 10},
        {"its size assigned",
         [](RestingScene& s) {
             s.box()->size = Vec3{1, 3, 1};
         },
         0, "Crate", 6.5f},
        {"its centre assigned",
         [](RestingScene& s) {
             s.box()->center = Vec3{0, 1, 0};
         },
         0, "Crate", 6.5f},
        {"made a trigger", [](RestingScene& s) { s.box()->isTrigger = true; }, 0, "Ground", 10},
        {"hidden, moved while hidden, shown",
         [](RestingScene& s) {
             s.stand->SetActive(false);
             s.stand->transform().SetPosition({0, 1, 0});
             s.stand->SetActive(true);
         },
         0, "Crate", 6.5f},
        {"a part of a body moved by code",
         [](RestingScene& s) {
             s.world.Find("CartBed")->transform().SetLocalPosition({0, 2.25f, 0});
         },
         20, "CartBed", 7.5f, true},
        {"its body scaled",
         [](RestingScene& s) {
             s.cart->transform().SetLocalScale({1, 2, 1});
         },
         20, "CartBed", 9, true},
        {"put on a body", [](RestingScene& s) { s.crate->SetParent(s.cart, false); }, 20, "Crate",
         7.5f, true},
        {"its parent given a body",
         [](RestingScene& s) {
             BodyDef def;
             def.isKinematic = true;
             s.stand->AddComponent<RigidBody>(def);
         },
         0, "Crate", 7.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestingScene scene;
        ASSERT_EQ(scene.Down(0).collider->gameObject().name(), "Crate");
        c.change(scene);
        // Seen by a query before any step, and still so after steps.
        for (int round = 0; round < 2; ++round) {
            const RaycastHit hit = scene.Down(c.x);
            ASSERT_NE(hit.collider, nullptr);
            EXPECT_EQ(hit.collider->gameObject().name(), c.hits);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_EQ(hit.rigidbody != nullptr, c.onCart);
            Steps(scene.world, 3);
        }
    }
}

TEST(RestingColliders, ABodyCarriesWhatWasPutOnItWhereverItGoes) {
    RestingScene scene;
    scene.crate->SetParent(scene.cart, false);
    Steps(scene.world, 3);
    scene.cart->transform().SetPosition({-20, 0, 0});
    Steps(scene.world, 3);
    const RaycastHit hit = scene.Down(-20);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
    EXPECT_EQ(scene.Down(20).collider->gameObject().name(), "Ground");
}

}  // namespace
}  // namespace furrow
