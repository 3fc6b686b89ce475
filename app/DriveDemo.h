#pragma once
#include "platform/core/Math.h"

namespace furrow {

struct DrivingInput;
class Trailer;
class VehicleController;
class World;

/// Where the demo tractor's hitch sits, in its local frame, and where the trailer's drawbar eye
/// sits in the trailer's, metres.
inline constexpr Vec3 kTractorHitch{0, -0.45f, -2.4f};
inline constexpr Vec3 kTrailerEye{0, -0.25f, 3.0f};

/// The demo tractor (tagged "Player") standing on flat ground at `at` (y ignored), turned
/// `yawDeg` degrees from +Z, driven by `input`.
VehicleController* BuildDemoTractor(World& world, DrivingInput* input,
                                    const char* name = "DemoTractor", Vec3 at = {},
                                    float yawDeg = 0);

/// A trailer right behind `tractor`, hitched the way the farm hitches towed tools: positions and
/// pitch locked, yaw and roll limited.
Trailer* BuildDemoTrailer(World& world, VehicleController* tractor,
                          const char* name = "DemoTrailer");

/// Headless driving demo: a tractor towing a trailer on a joint drives round a 40 m square on
/// flat ground, steering toward each corner in turn. Prints a line of its path every second of
/// game time (time, x, z, heading) and returns 0 once it is back at the first corner with the
/// trailer still hitched, non-zero otherwise.
int RunDriveDemo(World& world);

}  // namespace furrow
