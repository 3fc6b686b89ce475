#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderSetting.h"

class btCollisionShape;

namespace furrow {

class PhysicsWorld;
class RigidBody;
struct ColliderProxy;

/// A shape that takes part in physics while its object is shown and the component is enabled.
///
/// A solid collider on a rigid body's object, or on a child of it without a body of its own,
/// is part of that body's shape. A solid collider with no body above it is static scenery (it
/// follows its transform when code moves it). A trigger never pushes anything: it is a volume
/// that follows its transform and reports overlaps; a trigger attached to a body moves with it.
///
/// Trigger events (`Component::OnTriggerEnter`) happen when a trigger and another collider start
/// to overlap and at least one of the two is attached to a rigid body. Every component of both
/// colliders' objects is told, and so are the components of each side's rigid-body object when
/// that is another object. Colliders of one body (or of bodies carried by it) never meet.
class Collider : public Component {
  public:
    Collider() = default;
    explicit Collider(bool trigger) : isTrigger(trigger) {}
    Collider(const Collider& other);
    ~Collider() override;

    TriggerFlag isTrigger = false;
    /// Grip of the surface against what touches it (multiplied by the other side's), read when
    /// static scenery joins the physics: low for walls and fences that a vehicle should slide
    /// along rather than catch on.
    float friction = kDefaultFriction;
    static constexpr float kDefaultFriction = 0.6f;

    /// The rigid body on this object or the nearest parent that has an enabled one, or null.
    RigidBody* attachedRigidbody() const;
    /// Order in which colliders first took part in physics (events are delivered in this order).
    uint64_t id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    /// World-space half extents and local offset of the shape, for the physics world. Returns
    /// false when the settings are unusable; `problem` then says why.
    virtual bool ShapeValid(const char** problem) const = 0;
    /// Centre of the shape in the object's local frame, metres (before scale).
    virtual Vec3 shapeCenter() const = 0;
    /// A new shape for the given world scale of the object.
    virtual btCollisionShape* CreateShape(const Vec3& lossyScale) const = 0;
    /// Compact fingerprint of the shape settings, to notice changes made through fields.
    virtual uint64_t shapeHash() const = 0;

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    uint64_t id_ = 0;
    ColliderProxy* proxy_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace furrow
