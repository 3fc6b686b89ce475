/*
 * Rolls a towed body on raycast wheels during physics steps. Before a step it gets the wheels from
 * its mount, gives them no drive or steering, and sets a brake force; after the step it refreshes
 * their poses. The towing vehicle supplies only its brake fraction, so the pull itself has to come
 * from elsewhere.
 */
#include "platform/vehicle/Trailer.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/RaycastWheels.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

Trailer::Trailer() = default;

Trailer::Trailer(const VehicleSettings& wheels) : settings(wheels) {}

Trailer::Trailer(const Trailer& o)
    : Component(o), settings(o.settings), towingVehicle_(o.towingVehicle_) {}

Trailer::~Trailer() = default;

void Trailer::Awake() { wheels_.Attach(world()); }

void Trailer::OnDestroy() { wheels_.Detach(); }

bool Trailer::isTowed() const {
    return isActiveAndEnabled() && towingVehicle_ &&
           towingVehicle_->gameObject().activeInHierarchy();
}

// The vehicle's fraction scales the trailer's own brake force: 0.5 with 12000 N gives 6000 N. The
// value is the vehicle's latest, so it is one step old if the trailer is stepped first.
void Trailer::BeforePhysicsStep(PhysicsWorld& physics, float dt) {
    RaycastWheels* wheels = wheels_.Prepare(physics, gameObject(), settings, "trailer",
                                            "it rests on its own colliders");
    if (!wheels) return;
    // Towed, the trailer brakes with its vehicle; standing alone it keeps its brakes on.
    const float brake =
        isTowed() ? towingVehicle_->brakeAmount() * settings.brakeForce : settings.brakeForce;
    for (size_t i = 0; i < settings.wheels.size(); ++i) wheels->Drive(i, 0, 0);
    wheels->Brake(brake, settings.frictionSlip, dt);
}

void Trailer::AfterPhysicsStep(PhysicsWorld&) {
    if (RaycastWheels* wheels = wheels_.wheels()) wheels->UpdatePoses();
}

void Trailer::OnBodyRemoved(PhysicsWorld&, const btRigidBody* rb) { wheels_.OnBodyRemoved(rb); }

size_t Trailer::wheelCount() const { return wheels_.count(); }
Vec3 Trailer::wheelPosition(size_t i) const { return wheels_.position(i); }
Quat Trailer::wheelRotation(size_t i) const { return wheels_.rotation(i); }

}  // namespace furrow
