#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/vehicle/VehicleSettings.h"

class btRigidBody;

namespace furrow {

class GameObject;
class PhysicsStepListener;
class PhysicsWorld;
class RaycastWheels;
class World;

/// The raycast wheels of one wheeled component (a vehicle or a trailer) and its place among the
/// physics step listeners. Keeps the wheels built for the object's rigid body and wheel layout,
/// drops them when the body leaves the simulation, and answers wheel queries safely when there
/// are none.
class WheelMount {
  public:
    explicit WheelMount(PhysicsStepListener& owner);
    ~WheelMount();
    WheelMount(const WheelMount&) = delete;
    WheelMount& operator=(const WheelMount&) = delete;

    /// Registers the owner for the physics steps of `world` (from the owner's Awake).
    void Attach(World& world);
    /// Drops the wheels and the registration (from the owner's OnDestroy).
    void Detach();

    /// Before a step: the wheels built and tuned for `settings` under the rigid body of `object`,
    /// or null while the object is hidden, has no rigid body or has no wheels. The last two are
    /// logged once each time they start, as "`what` on '<path>' has no wheels; `consequence`".
    RaycastWheels* Prepare(PhysicsWorld& physics, GameObject& object,
                           const VehicleSettings& settings, const char* what,
                           const char* consequence);
    /// Drops the wheels if they stand on `rb`.
    void OnBodyRemoved(const btRigidBody* rb);

    /// The current wheels, or null.
    RaycastWheels* wheels() const { return wheels_.get(); }
    size_t count() const;
    /// Wheel `i`'s world pose, steering and spin in degrees, and ground contact; zero, identity
    /// and false when there is no such wheel.
    Vec3 position(size_t i) const;
    Quat rotation(size_t i) const;
    float steerDegrees(size_t i) const;
    float spinDegrees(size_t i) const;
    bool grounded(size_t i) const;

  private:
    PhysicsStepListener& owner_;
    bool refused_ = false;
    std::unique_ptr<RaycastWheels> wheels_;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace furrow
