/*
 * Owns one component's raycast wheels and its registration as a step listener. Attach comes first;
 * Prepare then runs before each step and builds, keeps or drops the wheels to suit the object's
 * current state. Queries read whatever set is held and fall back to neutral values.
 */
#include "platform/vehicle/WheelMount.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/RaycastWheels.h"

namespace furrow {

WheelMount::WheelMount(PhysicsStepListener& owner) : owner_(owner) {}

WheelMount::~WheelMount() { Detach(); }

void WheelMount::Attach(World& world) {
    physics_ = &PhysicsWorld::Of(world);
    physics_->AddStepListener(&owner_);
}

// Can run twice, from the owner's OnDestroy and again from the destructor: the cleared pointer
// skips the second removal.
void WheelMount::Detach() {
    wheels_.reset();
    if (physics_) physics_->RemoveStepListener(&owner_);
    physics_ = nullptr;
}

RaycastWheels* WheelMount::Prepare(PhysicsWorld& physics, GameObject& object,
                                   const VehicleSettings& settings, const char* what,
                                   const char* consequence) {
    RigidBody* body = object.GetComponent<RigidBody>();
    if (!body || settings.wheels.empty()) {
        if (!refused_)
            Log::Error(std::string(what) + " on '" + object.Path() +
                       (body ? "' has no wheels" : "' needs a rigid body on its object") + "; " +
                       consequence);
        refused_ = true;
        wheels_.reset();
        return nullptr;
    }
    // Rearms the error, so a later loss of the body or layout is logged again.
    refused_ = false;
    btRigidBody* rb = object.activeInHierarchy() ? physics.BulletBody(*body) : nullptr;
    if (!rb) {
        wheels_.reset();
        return nullptr;
    }
    // A changed body or layout needs a new set; other settings reach the existing wheels through
    // Tune.
    if (!wheels_ || !wheels_->Matches(rb, settings))
        wheels_ = std::make_unique<RaycastWheels>(physics, *body, *rb, settings);
    wheels_->Tune(settings);
    return wheels_.get();
}

void WheelMount::OnBodyRemoved(const btRigidBody* rb) {
    // The wheels hold a raw pointer to this body, so they must go when it does.
    if (wheels_ && wheels_->body() == rb) wheels_.reset();
}

size_t WheelMount::count() const { return wheels_ ? wheels_->count() : 0; }
Vec3 WheelMount::position(size_t i) const { return i < count() ? wheels_->position(i) : Vec3{}; }
Quat WheelMount::rotation(size_t i) const { return i < count() ? wheels_->rotation(i) : Quat{}; }
float WheelMount::steerDegrees(size_t i) const {
    return i < count() ? wheels_->steerDegrees(i) : 0.0f;
}
float WheelMount::spinDegrees(size_t i) const {
    return i < count() ? wheels_->spinDegrees(i) : 0.0f;
}
bool WheelMount::grounded(size_t i) const { return i < count() && wheels_->grounded(i); }

}  // namespace furrow
