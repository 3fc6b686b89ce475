#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/app/DriveFixtures.h"
#include "tests/platform/physics/PhysicsFixtures.h"

namespace furrow {
namespace {
using namespace furrow::test;

/// Hides every layer-10 cell its trigger meets, as a cutting tool does.
class Cutter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().layer() != 10) return;
        other.gameObject().SetActive(false);
        ++cut;
    }
    int cut = 0;
};

/// A tractor with a trailer and a cutting tool drives a scripted course through loose crates
/// (placed from the world's random source) and a patch of crop cells. Returns the raw bits of
/// every body's final pose and the number of cells cut.
std::vector<uint32_t> RunCourse(uint64_t seed) {
    World world(seed);
    MakeGround(world);
    DrivingInput input;
    VehicleController* tractor = MakeTractor(world, &input);
    MakeHitchedTrailer(world, tractor);
    GameObject* tool = MakeBox(world, "Tool", {}, {3, 0.6f, 1}, true, &tractor->gameObject());
    tool->transform().SetLocalPosition({0, -1.2f, 2.8f});
    auto* cutter = tool->AddComponent<Cutter>();
    std::vector<RigidBody*> bodies = {tractor->gameObject().GetComponent<RigidBody>(),
                                      world.Find("Trailer")->GetComponent<RigidBody>()};
    for (int i = 0; i < 6; ++i) {
        Vec3 at{world.random().Range(-3.0f, 3.0f), 0.5f, 10.0f + 4.0f * float(i)};
        GameObject* crate = MakeBox(world, "Crate" + std::to_string(i), at, {1, 1, 1});
        BodyDef def;
        def.mass = 150;
        bodies.push_back(crate->AddComponent<RigidBody>(def));
    }
    for (int x = -4; x <= 4; ++x)
        for (int z = 0; z < 10; ++z) {
            GameObject* cell =
                MakeBox(world, "Cell", {float(x), 0.1f, 6.0f + float(z)}, {1, 0.2f, 1}, true);
            cell->SetLayer(10);
        }
    struct Leg {
        float until, throttle, steer, brake;
    };
    const Leg legs[] = {
        {3, 1, 0, 0}, {7, 0.8f, 0.6f, 0}, {10, 0.8f, -1, 0}, {12, 0, 0, 1}, {15, -0.6f, 0.3f, 0}};
    for (const Leg& leg : legs) {
        input.Set(leg.throttle, leg.steer, leg.brake);
        while (world.clock().time() < leg.until - 1e-6) world.Frame(1.0 / 60.0);
    }
    std::vector<uint32_t> bits;
    auto put = [&](float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        bits.push_back(u);
    };
    for (RigidBody* b : bodies) {
        const Vec3 p = b->transform().position();
        const Quat q = b->transform().rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) put(f);
        const Vec3 v = b->velocity();
        for (float f : {v.x, v.y, v.z}) put(f);
    }
    bits.push_back(uint32_t(cutter->cut));
    return bits;
}

TEST(Determinism, TwoRunsWithTheSameSeedAndInputsEndBitIdentical) {
    Log::SetQuiet(true);
    const std::vector<uint32_t> first = RunCourse(7);
    const std::vector<uint32_t> second = RunCourse(7);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.back(), 10u) << "the course does cut cells";
    EXPECT_NE(RunCourse(8), first) << "the seed moves the crates, so the run differs";
}

}  // namespace
}  // namespace furrow
