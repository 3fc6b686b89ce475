#pragma once
#include "platform/core/Component.h"
#include "platform/physics/PhysicsStepListener.h"
#include "platform/vehicle/VehicleSettings.h"
#include "platform/vehicle/WheelMount.h"

namespace furrow {

class VehicleController;

/// Free-rolling wheels for a towed body (a trailer or tool hanging on a ConfigurableJoint).
/// Enabled and with a towing vehicle, the wheels roll and brake with the towing vehicle;
/// disabled or without one, the trailer stands with its brakes on. The wheels carry the body
/// while the object is shown. A trailer without wheels is refused with an error.
class Trailer : public Component, public PhysicsStepListener {
  public:
    /// Without settings it has no wheels: give it a layout before it rolls.
    Trailer();
    explicit Trailer(const VehicleSettings& wheels);
    Trailer(const Trailer& other);
    ~Trailer() override;

    /// Engine and steering fields are not used; wheels and suspension are.
    VehicleSettings settings;

    void SetTowingVehicle(VehicleController* vehicle) { towingVehicle_ = vehicle; }
    VehicleController* towingVehicle() const { return towingVehicle_; }
    /// True while the trailer rolls behind a vehicle (enabled, shown, towed).
    bool isTowed() const;

    size_t wheelCount() const;
    Vec3 wheelPosition(size_t i) const;
    Quat wheelRotation(size_t i) const;

    void Awake() override;
    void OnDestroy() override;

    void BeforePhysicsStep(PhysicsWorld& physics, float dt) override;
    void AfterPhysicsStep(PhysicsWorld& physics) override;
    void OnBodyRemoved(PhysicsWorld& physics, const btRigidBody* body) override;

  private:
    VehicleController* towingVehicle_ = nullptr;
    WheelMount wheels_{*this};
};

}  // namespace furrow
