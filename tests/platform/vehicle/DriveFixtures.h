#pragma once
// Small driving scenes for the vehicle tests: flat ground, a tractor, a trailer on a joint.
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow::testing {

inline GameObject* MakeGround(World& world, float size = 400.0f) {
    GameObject* g = world.CreateObject("Ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>(ColliderDef{{size, 1, size}, {}, false});
    return g;
}

/// Tractor standing on the ground at `at` (y ignored), facing +Z, driven by `input`.
inline VehicleController* MakeTractor(World& world, DrivingInput* input, Vec3 at = {},
                                      float yawDeg = 0) {
    GameObject* t = world.CreateObject("Tractor");
    t->SetTag("Player");
    t->transform().SetPose({at.x, 1.45f, at.z}, Quat::AngleAxis(yawDeg, Vec3::Up()));
    BodyDef body;
    body.mass = 3500;
    body.centerOfMass = {0, -0.4f, 0};
    t->AddComponent<RigidBody>(body);
    t->AddComponent<BoxCollider>(ColliderDef{{1.9f, 1.2f, 4.4f}, {0, 0.2f, 0}, false});
    auto* vc = t->AddComponent<VehicleController>();
    vc->input = input;
    return vc;
}

/// Where the tractor's hitch sits, in its local frame, and where the trailer's drawbar eye sits
/// in the trailer's.
inline constexpr Vec3 kTractorHitch{0, -0.45f, -2.4f};
inline constexpr Vec3 kTrailerEye{0, -0.25f, 3.0f};

/// A trailer right behind `tractor`, hitched the way the farm hitches towed tools: positions and
/// pitch locked, yaw and roll limited.
inline Trailer* MakeHitchedTrailer(World& world, VehicleController* tractor) {
    Transform& tt = tractor->transform();
    GameObject* tr = world.CreateObject("Trailer");
    tr->SetTag("ConnectMachine");
    const Quat rot = tt.rotation();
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
    auto* trailer = tr->AddComponent<Trailer>();
    trailer->SetTowingVehicle(tractor);
    return trailer;
}

/// Heading in degrees of an object's forward axis, clockwise from +Z seen from above.
inline float HeadingOf(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

/// Runs physics for `seconds` of game time in 50 Hz frames (one step per frame).
inline void RunSeconds(World& world, float seconds) {
    world.RunFrames(int(std::lround(seconds * 50.0f)), 0.02);
}

}  // namespace furrow::testing
