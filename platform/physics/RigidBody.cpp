/*
 * Lets game code read and change a body's motion whether or not Bullet has an object for it yet.
 * Motion calls ask LiveBody first: with a live body they act on Bullet directly, otherwise they
 * use the pending values, which wait until the body is created. Enabling registers the component
 * with its world's physics; disabling and destruction withdraw it. The velocity setters mask out
 * frozen axes before choosing between the two paths.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsWorld.h"

namespace furrow {
namespace {

// Null in two cases: there is no proxy, or the proxy holds no Bullet body at the moment.
btRigidBody* LiveBody(BodyProxy* p) { return p ? p->rb.get() : nullptr; }

using RC = RigidbodyConstraints;

/// `v` with the components along frozen axes dropped.
Vec3 Masked(Vec3 v, RigidbodyConstraints c, RC x, RC y, RC z) {
    // With X and Z frozen, (3, 4, 5) becomes (0, 4, 0).
    if (HasAll(c, x)) v.x = 0;
    if (HasAll(c, y)) v.y = 0;
    if (HasAll(c, z)) v.z = 0;
    return v;
}
Vec3 MaskLinear(Vec3 v, RigidbodyConstraints c) {
    return Masked(v, c, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ);
}
Vec3 MaskAngular(Vec3 v, RigidbodyConstraints c) {
    return Masked(v, c, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ);
}

}  // namespace

RigidBody::RigidBody(const BodyDef& def)
    : mass(def.mass),
      useGravity(def.useGravity),
      drag(def.drag),
      angularDrag(def.angularDrag),
      centerOfMass(def.centerOfMass),
      kinematic_(def.isKinematic),
      constraints_(def.constraints) {}

// Copies the settings alone. The pending motion, proxy_ and physics_ keep their defaults, since a
// shared proxy would tie two components to one simulation body.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass(other.mass),
      useGravity(other.useGravity),
      drag(other.drag),
      angularDrag(other.angularDrag),
      centerOfMass(other.centerOfMass),
      kinematic_(other.kinematic_),
      constraints_(other.constraints_) {}

RigidBody::~RigidBody() {
    if (proxy_ && physics_) physics_->Unregister(this);
}

void RigidBody::OnEnable() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Register(this);
}

void RigidBody::OnDisable() {
    // physics_ is null until the first OnEnable.
    if (physics_) physics_->Unregister(this);
}

void RigidBody::SetConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    if (btRigidBody* rb = LiveBody(proxy_)) {
        rb->setLinearVelocity(ToBt(MaskLinear(FromBt(rb->getLinearVelocity()), c)));
        rb->setAngularVelocity(ToBt(MaskAngular(FromBt(rb->getAngularVelocity()), c)));
    }
    // Done with a live body too, so the pending values hold no component along an axis that is now
    // frozen.
    pendingVelocity_ = MaskLinear(pendingVelocity_, c);
    pendingAngular_ = MaskAngular(pendingAngular_, c);
}

Vec3 RigidBody::velocity() const {
    if (btRigidBody* rb = LiveBody(proxy_)) return FromBt(rb->getLinearVelocity());
    return pendingVelocity_;
}

void RigidBody::SetVelocity(const Vec3& v) {
    const Vec3 masked = MaskLinear(v, constraints_);
    if (btRigidBody* rb = LiveBody(proxy_)) {
        rb->setLinearVelocity(ToBt(masked));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect yet.
        rb->activate();
    } else {
        pendingVelocity_ = masked;
    }
}

Vec3 RigidBody::angularVelocity() const {
    // Bullet and pendingAngular_ both use radians per second; degrees exist just at this
    // interface.
    if (btRigidBody* rb = LiveBody(proxy_)) return FromBt(rb->getAngularVelocity()) * kRad2Deg;
    return pendingAngular_ * kRad2Deg;
}

void RigidBody::SetAngularVelocity(const Vec3& degreesPerSecond) {
    const Vec3 rad = MaskAngular(degreesPerSecond * kDeg2Rad, constraints_);
    if (btRigidBody* rb = LiveBody(proxy_)) {
        rb->setAngularVelocity(ToBt(rad));
        rb->activate();
    } else {
        pendingAngular_ = rad;
    }
}

void RigidBody::AddForce(const Vec3& force) {
    if (btRigidBody* rb = LiveBody(proxy_)) {
        rb->applyCentralForce(ToBt(force));
        rb->activate();
    } else {
        pendingForce_ += force;
    }
}

void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint) {
    if (btRigidBody* rb = LiveBody(proxy_)) {
        // Bullet expects the point as an offset from the centre of mass, in world axes, not as a
        // world position.
        rb->applyForce(ToBt(force), ToBt(worldPoint) - rb->getCenterOfMassPosition());
        rb->activate();
    } else {
        pendingForce_ += force;
        // The same lever arm worked out by hand: a force of 10 N along z, applied 2 m from the
        // centre along x, stores a torque of -20 about y.
        pendingTorque_ += Cross(worldPoint - worldCenterOfMass(), force);
    }
}

void RigidBody::AddImpulse(const Vec3& impulse) {
    if (btRigidBody* rb = LiveBody(proxy_)) {
        rb->applyCentralImpulse(ToBt(impulse));
        rb->activate();
    } else {
        // An impulse changes velocity by impulse / mass, so 10 N·s on 5 kg adds 2 m/s. A mass of
        // zero or less counts as 1 kg, which also avoids dividing by zero.
        const float m = mass > 0 ? mass : 1.0f;
        pendingVelocity_ += MaskLinear(impulse / m, constraints_);
    }
}

void RigidBody::WakeUp() {
    if (btRigidBody* rb = LiveBody(proxy_)) rb->activate();
}

bool RigidBody::isSleeping() const {
    btRigidBody* rb = LiveBody(proxy_);
    return rb && rb->getActivationState() == ISLAND_SLEEPING;
}

Vec3 RigidBody::worldCenterOfMass() const {
    if (btRigidBody* rb = LiveBody(proxy_)) return FromBt(rb->getCenterOfMassPosition());
    // Without a live body the centre comes from the transform; the offset is rotated but not
    // scaled.
    return transform().position() + transform().rotation() * centerOfMass;
}

}  // namespace furrow
