#include "platform/vehicle/VehicleSettings.h"

namespace furrow {

// Wheel positions are relative to the body object's origin, which these layouts put at the
// middle of the chassis, about 1.45 m (tractor) above the ground when the vehicle stands.

VehicleSettings VehicleSettings::Tractor() {
    VehicleSettings s;
    const float rearR = 0.75f, frontR = 0.5f;
    s.wheels = {
        {{-0.85f, -0.70f, 1.45f}, frontR, true, false},
        {{0.85f, -0.70f, 1.45f}, frontR, true, false},
        {{-0.95f, -0.45f, -1.20f}, rearR, false, true},
        {{0.95f, -0.45f, -1.20f}, rearR, false, true},
    };
    return s;  // the struct's defaults are tuned for this tractor
}

VehicleSettings VehicleSettings::Harvester() {
    VehicleSettings s;
    s.wheels = {
        {{-1.3f, -0.55f, 1.9f}, 0.9f, false, true},
        {{1.3f, -0.55f, 1.9f}, 0.9f, false, true},
        {{-1.1f, -0.85f, -2.4f}, 0.6f, true, false},
        {{1.1f, -0.85f, -2.4f}, 0.6f, true, false},
    };
    s.engineForce = 30000.0f;
    s.brakeForce = 60000.0f;
    s.idleBrakeForce = 4000.0f;
    s.maxSuspensionForce = 120000.0f;
    s.topSpeedKmh = 20.0f;
    s.reverseTopSpeedKmh = 8.0f;
    s.maxSteerAngle = 30.0f;
    return s;
}

VehicleSettings VehicleSettings::TrailerWheels() {
    VehicleSettings s;
    s.wheels = {
        {{-0.9f, -0.40f, 1.1f}, 0.5f, false, false},
        {{0.9f, -0.40f, 1.1f}, 0.5f, false, false},
        {{-0.9f, -0.40f, -1.1f}, 0.5f, false, false},
        {{0.9f, -0.40f, -1.1f}, 0.5f, false, false},
    };
    s.engineForce = 0;
    s.brakeForce = 12000.0f;
    s.idleBrakeForce = 0;
    s.maxSteerAngle = 0;
    s.frictionSlip = 1.2f;
    return s;
}

}  // namespace furrow
