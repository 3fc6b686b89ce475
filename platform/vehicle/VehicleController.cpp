#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/RaycastWheels.h"

namespace furrow {
namespace {

/// Share of the engine force left near the top speed: full below 90 %, none at the top.
float TopSpeedFactor(float speedKmh, float topKmh) {
    // Handles a top speed of zero before the division below. With a top of 30, a speed of 28.5
    // leaves 1.5 / 3, half the force.
    if (topKmh <= 0) return 0;
    return std::clamp((topKmh - speedKmh) / (0.1f * topKmh), 0.0f, 1.0f);
}

/// Speed over a lowered cap that is tolerated before braking, km/h.
constexpr float kOverCapSlackKmh = 0.3f;
/// Share of the full brake that slows a vehicle down to a lowered cap.
constexpr float kOverCapBrakeShare = 0.4f;

}  // namespace

VehicleController::VehicleController() = default;

VehicleController::VehicleController(const VehicleSettings& s) : settings(s) {}

VehicleController::VehicleController(const VehicleController& o)
    : Component(o),
      settings(o.settings),
      input(o.input),
      engineRunning(o.engineRunning),
      speedLimitKmh(o.speedLimitKmh),
      controllerOn_(o.controllerOn_) {}  // wheel visuals belong to the original's objects

VehicleController::~VehicleController() = default;

void VehicleController::Awake() { wheels_.Attach(world()); }

void VehicleController::OnDestroy() { wheels_.Detach(); }

float VehicleController::speedKmh() const {
    const RigidBody* body = gameObject().GetComponent<RigidBody>();
    if (!body) return 0;
    return Dot(body->velocity(), transform().forward()) * 3.6f;
}

float VehicleController::forwardTopSpeedKmh() const {
    if (speedLimitKmh > 0) return std::min(settings.topSpeedKmh, speedLimitKmh);
    return settings.topSpeedKmh;
}

void VehicleController::BeforePhysicsStep(PhysicsWorld& physics, float dt) {
    RaycastWheels* wheels =
        wheels_.Prepare(physics, gameObject(), settings, "vehicle", "it will not drive");
    if (!wheels) return;

    const bool live = isActiveAndEnabled() && controllerOn_ && input;
    const float throttle = live ? std::clamp(input->throttle, -1.0f, 1.0f) : 0.0f;
    const float steer = live ? std::clamp(input->steer, -1.0f, 1.0f) : 0.0f;
    float brake = live ? std::clamp(input->brake, 0.0f, 1.0f) : 1.0f;

    const float speed = speedKmh();
    const float top = forwardTopSpeedKmh();
    float drive = 0;
    if (live && engineRunning && throttle != 0 && brake < 0.05f) {
        // Pushing against the direction of travel brakes first, then drives the other way.
        if (throttle > 0 && speed < -1.0f)
            brake = std::max(brake, throttle);
        else if (throttle < 0 && speed > 1.0f)
            brake = std::max(brake, -throttle);
        else if (throttle > 0)
            drive = throttle * settings.engineForce * TopSpeedFactor(speed, top);
        else
            drive = throttle * settings.engineForce *
                    TopSpeedFactor(-speed, settings.reverseTopSpeedKmh);
    }
    float brakeForce = brake * settings.brakeForce;
    const bool coasting = !live || !engineRunning || std::fabs(throttle) < 0.05f;
    if (coasting && drive == 0) brakeForce = std::max(brakeForce, settings.idleBrakeForce);
    // Over a lowered cap (a tool lowered at speed) the vehicle is braked down to it, firmly
    // enough to be there within a second or two but without locking the wheels.
    if (top < settings.topSpeedKmh && speed > top + kOverCapSlackKmh && drive == 0)
        brakeForce = std::max(brakeForce, kOverCapBrakeShare * settings.brakeForce);
    brakeForce = std::max(brakeForce, 0.0f);
    brakeAmount_ = settings.brakeForce > 0 ? std::min(1.0f, brakeForce / settings.brakeForce) : 0;

    if (live) {
        const float target =
            EasedSteer(steer, input->steerDigital, speed, dt) * settings.maxSteerAngle;
        const float stepDeg = std::max(0.0f, settings.steerSpeed) * dt;
        steerAngle_ += std::clamp(target - steerAngle_, -stepDeg, stepDeg);
    }

    size_t driven = 0;
    for (const WheelSettings& w : settings.wheels) driven += w.driven ? 1 : 0;
    for (size_t i = 0; i < settings.wheels.size(); ++i) {
        const WheelSettings& w = settings.wheels[i];
        const float engine = (w.driven && driven > 0) ? drive / float(driven) : 0.0f;
        // Wheels behind the centre steer the other way, so positive steering still turns right.
        const float angle = w.steered ? (w.position.z >= 0 ? steerAngle_ : -steerAngle_) : 0.0f;
        wheels->Drive(i, engine, angle);
    }
    if (drive == 0) wheels->Brake(brakeForce, settings.frictionSlip, dt);
}

float VehicleController::EasedSteer(float steer, bool digital, float speed, float dt) {
    // A centred input after digital steering is a key let go: ease that out too.
    if (!digital && !(easing_ && steer == 0)) {
        easing_ = false;
        easedSteer_ = steer;
        return steer;
    }
    easing_ = true;
    const float top = settings.topSpeedKmh > 0 ? settings.topSpeedKmh : 1;
    // Narrowed with the square of the speed, as the sideways pull of a bend grows: little at
    // working speed, where tight turns are needed, most near the top speed.
    const float share = std::clamp(std::fabs(speed) / top, 0.0f, 1.0f);
    const float fast = share * share;
    const float want = steer * (1 - (1 - settings.digitalSteerAtTopSpeed) * fast);
    const bool outward = std::fabs(want) > std::fabs(easedSteer_) && want * easedSteer_ >= 0;
    const float seconds =
        outward ? settings.digitalSteerInSeconds : settings.digitalSteerOutSeconds;
    const float stepSize = seconds > 0 ? dt / seconds : 2.0f;
    easedSteer_ += std::clamp(want - easedSteer_, -stepSize, stepSize);
    if (easedSteer_ == 0 && steer == 0) easing_ = false;
    return easedSteer_;
}

void VehicleController::AfterPhysicsStep(PhysicsWorld&) {
    RaycastWheels* wheels = wheels_.wheels();
    if (!wheels) return;
    wheels->UpdatePoses();
    // The two lists may differ in length; the shorter one sets the limit.
    for (size_t i = 0; i < wheelVisuals.size() && i < wheels->count(); ++i)
        if (GameObject* v = wheelVisuals[i])
            v->transform().SetPose(wheels->position(i), wheels->rotation(i));
}

void VehicleController::OnBodyRemoved(PhysicsWorld&, const btRigidBody* rb) {
    wheels_.OnBodyRemoved(rb);
}

size_t VehicleController::wheelCount() const { return wheels_.count(); }
Vec3 VehicleController::wheelPosition(size_t i) const { return wheels_.position(i); }
Quat VehicleController::wheelRotation(size_t i) const { return wheels_.rotation(i); }
float VehicleController::wheelSteerDegrees(size_t i) const { return wheels_.steerDegrees(i); }
float VehicleController::wheelSpinDegrees(size_t i) const { return wheels_.spinDegrees(i); }
bool VehicleController::wheelGrounded(size_t i) const { return wheels_.grounded(i); }

}  // namespace furrow
