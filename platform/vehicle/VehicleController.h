#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/DrivingInput.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelMount.h"

namespace furrow {

class RigidBody;

/// Drives the rigid body on its object as a wheeled vehicle (Bullet raycast vehicle): throttle,
/// steering and brake from `input` each physics step.
///
/// Switched off (`SetControllerOn(false)`), or with the component disabled, it ignores the input
/// and holds the brake. With `engineRunning` cleared there is no drive force (steering and brake
/// still work). The wheels carry the body while the object is shown, whatever the switches.
/// A vehicle without wheels or without a rigid body is refused with an error naming the object.
class VehicleController : public Component, public PhysicsStepListener {
  public:
    /// Without settings it has no wheels: give it a layout before it drives.
    VehicleController();
    explicit VehicleController(const VehicleSettings& settings);
    VehicleController(const VehicleController& other);
    ~VehicleController() override;

    /// Applies at the next physics step; changing the wheel list rebuilds the wheels.
    VehicleSettings settings;
    /// The controls read each step; the player's by default.
    DrivingInput* input = &DrivingInput::Player();
    /// Cleared: no drive force.
    bool engineRunning = true;
    /// A forward speed cap below the top speed, km/h (0: none). Set by whoever knows the vehicle
    /// is at work; a vehicle faster than the cap is braked down to it.
    float speedLimitKmh = 0;
    /// Objects whose transforms are set to the wheel poses each step (null entries are skipped).
    std::vector<GameObject*> wheelVisuals;

    void SetControllerOn(bool on) { controllerOn_ = on; }
    bool isControllerOn() const { return controllerOn_; }

    /// Signed speed along the vehicle's forward axis, km/h (negative when reversing).
    float speedKmh() const;
    /// Current brake as a fraction of full brake (0..1), for trailers and lights.
    float brakeAmount() const { return brakeAmount_; }
    /// The forward top speed in force: the settings' top speed or the lower cap.
    float forwardTopSpeedKmh() const;
    /// Current steering angle of the steered wheels, degrees (positive: right).
    float steerAngle() const { return steerAngle_; }

    size_t wheelCount() const;
    /// World pose of wheel `i` (centre, rotation including steering and spin).
    Vec3 wheelPosition(size_t i) const;
    Quat wheelRotation(size_t i) const;
    /// Steering of wheel `i` in degrees (positive: right) and its spin angle in degrees.
    float wheelSteerDegrees(size_t i) const;
    float wheelSpinDegrees(size_t i) const;
    /// Whether wheel `i` touches the ground.
    bool wheelGrounded(size_t i) const;

    void Awake() override;
    void OnDestroy() override;

    // PhysicsStepListener
    void BeforePhysicsStep(PhysicsWorld& physics, float dt) override;
    void AfterPhysicsStep(PhysicsWorld& physics) override;
    void OnBodyRemoved(PhysicsWorld& physics, const btRigidBody* body) override;

  private:
    /// The steering to apply this step: digital input eased in and out and narrowed with speed,
    /// analogue input as it is.
    float EasedSteer(float steer, bool digital, float speedKmh, float dt);

    bool controllerOn_ = true;
    bool easing_ = false;
    float easedSteer_ = 0;
    float steerAngle_ = 0;
    float brakeAmount_ = 0;
    WheelMount wheels_{*this};
};

}  // namespace furrow
