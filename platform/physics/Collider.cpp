/*
 * Ties a collider component to the physics of its World, registering it when enabled and
 * unregistering it when disabled or destroyed.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace furrow {

// Only settings are copied; id and proxy keep their defaults, so the copy registers as a collider
// of its own.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), friction(other.friction) {}

Collider::~Collider() {
    // PhysicsScene nulls proxy_ when it is destroyed, so this skips physics that has already gone.
    if (proxy_ && physics_) physics_->Unregister(this);
}

void Collider::OnEnable() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Register(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(this);
}

RigidBody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

}  // namespace furrow
