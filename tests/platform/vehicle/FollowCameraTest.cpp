#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"

namespace furrow {
namespace {

TEST(FollowCamera, SitsBehindAndAboveTheTargetAlongItsHeading) {
    World world;
    GameObject* car = world.CreateObject("Car");
    car->transform().SetPose({10, 0, 5}, Quat::AngleAxis(90, Vec3::Up()));  // facing +X
    auto* cam = world.CreateObject("Camera")->AddComponent<FollowCamera>();
    cam->SetTarget(car);
    cam->SetDistance(8);
    cam->SetHeight(3);
    world.RunFrames(1);
    const Transform& ct = cam->transform();
    // Heading +X, "behind" is 8 units towards -X: 10 - 8 = 2, at height 3 and unchanged z.
    EXPECT_LT(Distance(ct.position(), Vec3{2, 3, 5}), 1e-4f) << "snaps on the first frame";
    const Vec3 lookAt = car->transform().position() + Vec3::Up() * cam->lookAtHeight;
    EXPECT_GT(Dot(ct.forward(), (lookAt - ct.position()).Normalized()), 0.9999f)
        << "looks at the target";

    // The target turns round: the camera swings behind it smoothly, not at once.
    car->transform().SetRotation(Quat::AngleAxis(-90, Vec3::Up()));  // facing -X
    world.RunFrames(1);
    // The new place is 10 + 8 = 18, 16 units from the old one; after one frame a good part must
    // remain.
    EXPECT_GT(Distance(ct.position(), Vec3{18, 3, 5}), 4.0f);
    world.RunFrames(180);
    EXPECT_LT(Distance(ct.position(), Vec3{18, 3, 5}), 0.05f);

    // Paused: no swing.
    world.clock().SetTimeScale(0);
    car->transform().SetRotation(Quat::AngleAxis(0, Vec3::Up()));
    const Vec3 before = ct.position();
    world.RunFrames(30);
    EXPECT_LT(Distance(ct.position(), before), 1e-4f);

    // A new target is snapped to.
    world.clock().SetTimeScale(1);
    GameObject* other = world.CreateObject("Harvester");
    cam->SetTarget(other);
    // With smoothing on, arriving within the single frame below shows a snap and not a fast swing.
    cam->smoothing = 0.5f;
    world.RunFrames(1);
    EXPECT_LT(Distance(ct.position(), Vec3{0, 3, -8}), 1e-4f);
}

// With a load in tow the camera pulls back and rises by the load's length, so the vehicle
// shows over it; only while that vehicle is the target.
TEST(FollowCamera, ATowedLoadPullsTheCameraBackAndUp) {
    World world;
    GameObject* car = world.CreateObject("Car");  // at the origin, facing +Z
    GameObject* load = world.CreateObject("Load");
    auto* cam = world.CreateObject("Camera")->AddComponent<FollowCamera>();
    cam->SetTarget(car);
    cam->SetDistance(8);
    cam->SetHeight(3);
    cam->SetTowing(car, load, 5);
    world.RunFrames(1);
    const float rise = 5 * FollowCamera::kRisePerTowedMetre;
    EXPECT_LT(Distance(cam->transform().position(), Vec3{0, 3 + rise, -13}), 1e-3f);

    GameObject* other = world.CreateObject("Harvester");
    cam->SetTarget(other);
    world.RunFrames(1);
    EXPECT_LT(Distance(cam->transform().position(), Vec3{0, 3, -8}), 1e-3f) << "not towing";
}

// A post or tree between the target and the camera pulls the camera in in front of it at once;
// once it is gone the camera eases back out. The target's own body and its load never do.
TEST(FollowCamera, SceneryInTheWayPullsTheCameraInAndItEasesBackOut) {
    World world;
    GameObject* car = world.CreateObject("Car");
    car->transform().SetPosition({0, 0, 0});
    BodyDef body;
    body.isKinematic = true;
    car->AddComponent<RigidBody>(body);
    car->AddComponent<BoxCollider>(ColliderDef{{2, 2, 4}, {0, 1, 0}, false});
    GameObject* load = world.CreateObject("Load");
    load->transform().SetPosition({0, 0, -5});
    load->AddComponent<RigidBody>(body);
    load->AddComponent<BoxCollider>(ColliderDef{{2, 4, 5}, {0, 2, 0}, false});
    auto* cam = world.CreateObject("Camera")->AddComponent<FollowCamera>();
    cam->SetTarget(car);
    cam->SetDistance(10);
    cam->SetHeight(3);
    cam->SetTowing(car, load, 0);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(cam->clearShare(), 1) << "its own load does not count";

    GameObject* post = world.CreateObject("GatePost");
    post->transform().SetPosition({0, 0, -7});
    post->AddComponent<BoxCollider>(ColliderDef{{1, 6, 1}, {0, 3, 0}, false});
    world.RunFrames(1);
    const Vec3 pivot = car->transform().position() + Vec3::Up() * cam->lookAtHeight;
    const Vec3 at = cam->transform().position();
    EXPECT_GT(at.z, -6.5f) << "in front of the post";
    EXPECT_LT(Distance(at, pivot), 7.0f);
    EXPECT_GE(Distance(at, pivot), FollowCamera::kNearest - 1e-3f);

    world.Destroy(post);
    world.RunFrames(10);
    EXPECT_LT(cam->clearShare(), 0.95f) << "eases out, no jump";
    world.RunFrames(240);
    EXPECT_GT(cam->clearShare(), 0.99f);
}

}  // namespace
}  // namespace furrow
