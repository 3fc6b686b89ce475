#include "platform/vehicle/Trailer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/RaycastWheels.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

Trailer::Trailer() : settings(VehicleSettings::TrailerWheels()) {}

Trailer::Trailer(const VehicleSettings& wheels) : settings(wheels) {}

Trailer::Trailer(const Trailer& o)
    : Component(o), settings(o.settings), towingVehicle_(o.towingVehicle_) {}

Trailer::~Trailer() {
    wheels_.reset();
    if (physics_) physics_->RemoveStepListener(this);
}

void Trailer::Awake() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->AddStepListener(this);
}

void Trailer::OnDestroy() {
    wheels_.reset();
    if (physics_) physics_->RemoveStepListener(this);
    physics_ = nullptr;
}

bool Trailer::isTowed() const {
    return isActiveAndEnabled() && towingVehicle_ &&
           towingVehicle_->gameObject().activeInHierarchy();
}

void Trailer::BeforePhysicsStep(PhysicsWorld& physics, float dt) {
    RigidBody* body = gameObject().GetComponent<RigidBody>();
    if (!body || settings.wheels.empty()) {
        if (!refused_)
            Log::Error("trailer on '" + gameObject().Path() +
                       (body ? "' has no wheels" : "' needs a rigid body on its object") +
                       "; it rests on its own colliders");
        refused_ = true;
        wheels_.reset();
        return;
    }
    refused_ = false;
    btRigidBody* rb = gameObject().activeInHierarchy() ? physics.BulletBody(*body) : nullptr;
    if (!rb) {
        wheels_.reset();
        return;
    }
    if (!wheels_ || !wheels_->Matches(rb, settings))
        wheels_ = std::make_unique<RaycastWheels>(physics, *body, *rb, settings);
    wheels_->Tune(settings);
    // Towed, the trailer brakes with its vehicle; standing alone it keeps its brakes on.
    const float brake =
        isTowed() ? towingVehicle_->brakeAmount() * settings.brakeForce : settings.brakeForce;
    for (size_t i = 0; i < settings.wheels.size(); ++i) wheels_->Drive(i, 0, 0);
    wheels_->Brake(brake, settings.frictionSlip, dt);
}

void Trailer::AfterPhysicsStep(PhysicsWorld&) {
    if (wheels_) wheels_->UpdatePoses();
}

void Trailer::OnBodyRemoved(PhysicsWorld&, const btRigidBody* rb) {
    if (wheels_ && wheels_->body() == rb) wheels_.reset();
}

size_t Trailer::wheelCount() const { return wheels_ ? wheels_->count() : 0; }
Vec3 Trailer::wheelPosition(size_t i) const {
    return wheels_ && i < wheels_->count() ? wheels_->position(i) : Vec3{};
}
Quat Trailer::wheelRotation(size_t i) const {
    return wheels_ && i < wheels_->count() ? wheels_->rotation(i) : Quat{};
}

}  // namespace furrow
