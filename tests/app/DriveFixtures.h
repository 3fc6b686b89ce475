#pragma once
// Small driving scenes for the vehicle tests: flat ground, a tractor, a trailer on a joint (the
// drive demo's own tractor and trailer, so the demo drives what the tests check).
#include <cmath>

#include "app/DriveDemo.h"
#include "platform/core/World.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/Trailer.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow::test {

inline GameObject* MakeGround(World& world, float size = 400.0f) {
    GameObject* g = world.CreateObject("Ground");
    g->transform().SetPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>(ColliderDef{{size, 1, size}, {}, false});
    return g;
}

/// Tractor standing on the ground at `at` (y ignored), facing +Z, driven by `input`.
inline VehicleController* MakeTractor(World& world, DrivingInput* input, Vec3 at = {},
                                      float yawDeg = 0) {
    return BuildDemoTractor(world, input, "Tractor", at, yawDeg);
}

/// The demo's trailer, hitched right behind `tractor` and tagged as a machine to connect.
inline Trailer* MakeHitchedTrailer(World& world, VehicleController* tractor) {
    Trailer* trailer = BuildDemoTrailer(world, tractor, "Trailer");
    trailer->gameObject().SetTag("ConnectMachine");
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

}  // namespace furrow::test
