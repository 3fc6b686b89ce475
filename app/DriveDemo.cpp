/*
 * Builds a tractor, hitches a trailer to it and steers the pair round a square, ending in a status
 * code that tells success from failure. The trailer is built second because its pose and its joint
 * both come from the tractor. Each pass of the loop reads the tractor's pose, tests the time limit
 * and the hitch, then either moves on to the next corner or writes the controls and steps the
 * world one frame. The controls travel through one input object that the loop and the tractor's
 * controller share.
 */
#include "app/DriveDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/models/VehiclePresets.h"

namespace furrow {
namespace {

constexpr float kSide = 40.0f;         // metres
constexpr float kCornerRadius = 6.0f;  // a corner counts as reached this close
constexpr double kTimeLimit = 150.0;   // game seconds
constexpr float kMaxHitchGap = 0.3f;   // metres between hitch and drawbar eye

// Zero is +Z and 90 is +X, so a growing heading is a clockwise turn seen from above.
float HeadingDeg(const Vec3& dir) { return std::atan2(dir.x, dir.z) * kRad2Deg; }

// Signed shortest turn in the range (-180, 180], for headings that each lie within -180 to 180.
// From 170 to -170 the sum is 200, giving 20 rather than -340. Adding 540 keeps the fmod argument
// positive, since fmod takes the sign of its first argument.
float DeltaDeg(float from, float to) {
    float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return d == -180.0f ? 180.0f : d;
}

}  // namespace

VehicleController* BuildDemoTractor(World& world, DrivingInput* input, const char* name, Vec3 at,
                                    float yawDeg) {
    GameObject* t = world.CreateObject(name);
    t->SetTag("Player");
    t->transform().SetPose({at.x, 1.45f, at.z}, Quat::AngleAxis(yawDeg, Vec3::Up()));
    BodyDef body;
    body.mass = 3500;
    body.centerOfMass = {0, -0.4f, 0};
    t->AddComponent<RigidBody>(body);
    t->AddComponent<BoxCollider>(ColliderDef{{1.9f, 1.2f, 4.4f}, {0, 0.2f, 0}, false});
    auto* vc = t->AddComponent<VehicleController>(VehiclePresets::Get("tractor"));
    // Only the pointer is handed over, so later changes to the input reach the vehicle, and the
    // object must stay alive while frames run.
    vc->input = input;
    return vc;
}

Trailer* BuildDemoTrailer(World& world, VehicleController* tractor, const char* name) {
    Transform& tt = tractor->transform();
    GameObject* tr = world.CreateObject(name);
    const Quat rot = tt.rotation();
    // Solves for the origin that lays the drawbar eye exactly on the hitch. For a tractor at x 0,
    // z 0 and yaw 0 the hitch is at (0, 1.0, -2.4), so the trailer goes to (0, 1.25, -5.4).
    tr->transform().SetPose(tt.TransformPoint(kTractorHitch) - rot * kTrailerEye, rot);
    BodyDef body;
    body.mass = 1200;
    body.centerOfMass = {0, -0.3f, 0};
    tr->AddComponent<RigidBody>(body);
    tr->AddComponent<BoxCollider>(ColliderDef{{2.0f, 1.0f, 4.0f}, {0, 0.2f, 0}, false});
    auto* joint = tr->AddComponent<ConfigurableJoint>();
    joint->anchor = kTrailerEye;
    joint->connectedBody = tractor->gameObject().GetComponent<RigidBody>();
    joint->SetMotions(JointMotion::Locked, JointMotion::Locked, JointMotion::Limited,
                      JointMotion::Limited);
    joint->angularYLimit = 75;
    joint->angularZLimit = 10;
    auto* trailer = tr->AddComponent<Trailer>(VehiclePresets::Get("trailer"));
    trailer->SetTowingVehicle(tractor);
    return trailer;
}

int RunDriveDemo(World& world) {
    GameObject* ground = world.CreateObject("DemoGround");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>(ColliderDef{{300, 1, 300}, {}, false});
    DrivingInput input;
    VehicleController* tractor = BuildDemoTractor(world, &input);
    Trailer* trailer = BuildDemoTrailer(world, tractor);
    auto* camera = world.CreateObject("DemoCamera")->AddComponent<FollowCamera>();
    camera->SetTarget(&tractor->gameObject());

    // Clockwise round the square: every corner is a right turn.
    const Vec3 corners[] = {{0, 0, kSide}, {kSide, 0, kSide}, {kSide, 0, 0}, {0, 0, 0}};
    size_t next = 0;
    const double start = world.clock().time();
    double nextPrint = 0;
    std::printf("drive demo: tractor with trailer round a %.0f m square\n", kSide);
    while (next < std::size(corners)) {
        const double t = world.clock().time() - start;
        const Transform& tf = tractor->transform();
        Vec3 pos = tf.position();
        const float heading = HeadingDeg(tf.forward());
        // The small tolerance stops rounding in the summed frame times from delaying a line by a
        // frame.
        if (t + 1e-9 >= nextPrint) {
            std::printf("t=%5.1f x=%7.2f z=%7.2f heading=%7.1f\n", t, pos.x, pos.z, heading);
            nextPrint += 1.0;
        }
        if (t > kTimeLimit) {
            std::printf("drive demo: failed, corner %zu not reached in %.0f s\n", next + 1,
                        kTimeLimit);
            return 1;
        }
        const float gap = Distance(tf.TransformPoint(kTractorHitch),
                                   trailer->transform().TransformPoint(kTrailerEye));
        if (gap > kMaxHitchGap) {
            std::printf("drive demo: failed, the trailer came %.2f m off its hitch\n", gap);
            return 2;
        }
        Vec3 to = corners[next] - pos;
        // Corners lie at y 0 while the tractor's origin rides above the ground, so height must not
        // count towards the distance.
        to.y = 0;
        if (to.Length() < kCornerRadius) {
            std::printf("corner %zu reached at t=%.1f\n", next + 1, t);
            ++next;
            // No frame is stepped here: the same pose is tested against the next corner at once.
            continue;
        }
        const float error = DeltaDeg(heading, HeadingDeg(to));
        // Steering is proportional up to 25 degrees of error and full beyond it: 10 degrees gives
        // 0.4.
        const float steer = std::clamp(error / 25.0f, -1.0f, 1.0f);
        input.Set(std::fabs(error) > 30.0f ? 0.45f : 0.8f, steer, 0);
        world.Frame(1.0 / 60.0);
    }
    input.Set(0, 0, 1);
    // These 120 frames last 2 seconds, which the summary below takes off the driving time.
    world.RunFrames(120, 1.0 / 60.0);
    const Vec3 end = tractor->transform().position();
    std::printf("drive demo: square completed in %.1f s, stopped at x=%.2f z=%.2f\n",
                world.clock().time() - start - 2.0, end.x, end.z);
    return 0;
}

}  // namespace furrow
