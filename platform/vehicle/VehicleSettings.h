#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace furrow {

/// One wheel of a vehicle or trailer.
struct WheelSettings {
    Vec3 position{};       // suspension top, in the body object's local frame, metres
    float radius = 0.5f;   // metres
    bool steered = false;  // turns with the steering
    bool driven = false;   // gets engine force
};

/// Plain settings of a raycast vehicle or of a trailer's wheels (the game's layouts come from
/// its data). Forces are totals for the whole vehicle, shared by the wheels concerned.
struct VehicleSettings {
    std::vector<WheelSettings> wheels;

    // Suspension (per wheel).
    float suspensionRestLength = 0.35f;   // metres
    float maxSuspensionTravel = 0.30f;    // metres
    float suspensionStiffness = 30.0f;    // per kilogram of chassis: N/m/kg
    float dampingCompression = 3.3f;      // per kilogram of chassis
    float dampingRelaxation = 5.5f;       // per kilogram of chassis
    float maxSuspensionForce = 60000.0f;  // newtons
    float frictionSlip = 1.4f;            // tyre grip (friction coefficient)
    float rollInfluence = 0.1f;           // 0: forces at the contact; 1: at the centre of mass

    // Drive.
    float engineForce = 12000.0f;    // newtons at full throttle, shared by the driven wheels
    float brakeForce = 24000.0f;     // newtons at full brake, shared by all wheels
    float idleBrakeForce = 1500.0f;  // newtons slowing a coasting vehicle (no throttle)
    float maxSteerAngle = 35.0f;     // degrees
    float steerSpeed = 90.0f;        // degrees per second the steered wheels turn
    // Digital steering (keys, buttons): full lock is eased in over `digitalSteerInSeconds` and
    // back out over `digitalSteerOutSeconds`, and narrowed toward `digitalSteerAtTopSpeed` of
    // the lock with the square of the speed as it nears the top speed.
    float digitalSteerInSeconds = 0.35f;
    float digitalSteerOutSeconds = 0.2f;
    float digitalSteerAtTopSpeed = 0.35f;
    float topSpeedKmh = 30.0f;  // km/h forward
    float reverseTopSpeedKmh = 12.0f;
};

}  // namespace furrow
