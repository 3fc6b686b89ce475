#pragma once
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

class btRigidBody;
class btRaycastVehicle;
class btVehicleRaycaster;

namespace furrow {

class PhysicsWorld;
class RigidBody;

/// A set of Bullet raycast wheels under one rigid body, shared by vehicles and trailers. The
/// wheels' rays skip the body's own group (its colliders and carried tools) and triggers.
class RaycastWheels {
  public:
    RaycastWheels(PhysicsWorld& physics, RigidBody& body, btRigidBody& rb,
                  const VehicleSettings& settings);
    ~RaycastWheels();
    RaycastWheels(const RaycastWheels&) = delete;
    RaycastWheels& operator=(const RaycastWheels&) = delete;

    /// Whether these wheels were built for this simulation body and wheel layout.
    bool Matches(const btRigidBody* rb, const VehicleSettings& settings) const;
    const btRigidBody* body() const { return rb_; }

    /// Copies the suspension and tyre settings onto the wheels (cheap; done every step).
    void Tune(const VehicleSettings& settings);
    /// Drive force in newtons and steering in degrees (positive: right) for wheel `i`.
    void Drive(size_t i, float engineForce, float steerDegrees);
    /// Brake force in newtons for the whole body over a step of `dt` seconds, limited by the grip
    /// of the wheels on the ground.
    void Brake(float brakeForce, float frictionSlip, float dt);
    /// Brings the wheel poses up to date after a step.
    void UpdatePoses();

    size_t count() const;
    Vec3 position(size_t i) const;
    Quat rotation(size_t i) const;
    float steerDegrees(size_t i) const;
    float spinDegrees(size_t i) const;
    bool grounded(size_t i) const;

  private:
    PhysicsWorld& physics_;
    btRigidBody* rb_;
    std::vector<WheelSettings> layout_;
    std::vector<bool> grounded_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace furrow
