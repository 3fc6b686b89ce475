/*
 * Checks the follow camera's place, aim and motion by moving its target and running frames. The
 * steps build on each other: a first snap, a smooth swing after a turn, no movement while time is
 * stopped, then a snap to a new target.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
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

}  // namespace
}  // namespace furrow
