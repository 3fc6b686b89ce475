#pragma once
// What the physics world keeps per component: the Bullet objects and the state last synced.
// Components point at their proxy while they take part; the proxy outlives the component until
// the next apply point, so nothing in Bullet ever points at a freed component.
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace furrow {

class Collider;
class ConfigurableJoint;
class GameObject;
class RigidBody;
struct BodyProxy;

/// Tells what a Bullet collision object's user pointer refers to.
enum class ProxyKind : int { None = 0, Collider = 1, Body = 2 };

struct ColliderProxy {
    Collider* collider = nullptr;  // null once the component has left
    uint64_t id = 0;
    bool dead = false;
    bool marked = true;  // re-resolve attachment and shape at the next apply point
    uint64_t seq = 0;    // registration order, the order in which colliders are synced

    // A resting collider (static scenery, a static trigger, a part of a body) is not looked at
    // in an apply point unless it was woken: its object or a parent below its body moved, it
    // was marked, or a collider setting was assigned somewhere.
    bool quiet = false;
    bool woken = false;
    const GameObject* quietOn = nullptr;  // its object while quiet (a key, never followed)

    // Placement in the simulation.
    BodyProxy* body = nullptr;  // set when this is a child shape of a body's compound
    int childIndex = -1;        // index in that compound
    bool trigger = false;
    uint64_t group = 0;  // outermost carrying body (0: static)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone (static solid or trigger)

    // Last synced state.
    uint64_t stamp = ~uint64_t(0);
    uint64_t shapeHash = 0;
    Vec3 scale{};
    bool lastTriggerFlag = false;
    bool reportedInvalid = false;

    bool placed() const { return object || body; }
};

struct BodyProxy {
    RigidBody* component = nullptr;
    uint64_t id = 0;
    bool dead = false;
    bool marked = true;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<ColliderProxy*> children;  // index == compound child index
    bool inWorld = false;

    BodyProxy* carrier = nullptr;  // nearest body above this one, if any
    uint64_t group = 0;

    // Last synced state.
    uint64_t stamp = ~uint64_t(0);
    bool kinematicMode = false;  // kinematic, carried or refused mass
    bool gravity = true;
    float mass = -1;
    float drag = -1, angularDrag = -1;
    Vec3 centerOfMass{};
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    bool massDirty = true;
    bool reportedMass = false;
};

/// Settings of a joint as last built, to notice changes made through its fields.
struct JointSnapshot {
    const btRigidBody* a = nullptr;
    const btRigidBody* b = nullptr;
    int motions[6] = {};
    float limits[5] = {};
    Vec3 anchor, axis, secondaryAxis, connectedAnchor;
    bool autoConfigure = true;
    bool enableCollision = false;
    bool operator==(const JointSnapshot& o) const;
};

struct JointProxy {
    ConfigurableJoint* joint = nullptr;
    uint64_t id = 0;
    bool dead = false;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    JointSnapshot built;
    bool everBuilt = false;
    bool reported = false;
};

/// The collider behind part `index` of a simulation object (the child index for a body's
/// compound shape; ignored for standalone colliders), or null.
inline ColliderProxy* ProxyOfPart(const btCollisionObject* object, int index) {
    switch (ProxyKind(object->getUserIndex())) {
        case ProxyKind::Collider:
            return static_cast<ColliderProxy*>(object->getUserPointer());
        case ProxyKind::Body: {
            auto* body = static_cast<BodyProxy*>(object->getUserPointer());
            if (index < 0 || size_t(index) >= body->children.size()) return nullptr;
            return body->children[size_t(index)];
        }
        default:
            return nullptr;
    }
}

/// Group of a simulation object: objects of one group (a body, its colliders and the bodies it
/// carries) never meet. 0 for static objects.
inline uint64_t GroupOfObject(const btCollisionObject* object) {
    switch (ProxyKind(object->getUserIndex())) {
        case ProxyKind::Collider:
            return static_cast<ColliderProxy*>(object->getUserPointer())->group;
        case ProxyKind::Body:
            return static_cast<BodyProxy*>(object->getUserPointer())->group;
        default:
            return 0;
    }
}

}  // namespace furrow
