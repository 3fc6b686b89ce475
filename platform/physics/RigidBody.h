#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidbodyConstraints.h"

namespace furrow {

class PhysicsWorld;
struct BodyProxy;

/// Plain settings of a rigid body, for creating one in a single call.
struct BodyDef {
    float mass = 1.0f;         // kilograms
    bool isKinematic = false;  // moved only by its transform
    bool useGravity = true;
    float drag = 0.0f;          // linear damping, fraction of velocity lost per second (0..1)
    float angularDrag = 0.05f;  // angular damping, the same for spin (0..1)
    Vec3 centerOfMass{};        // local offset from the object's origin, metres
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    static BodyDef Defaults() { return {}; }
};

/// A body simulated by the physics world. Its shape is made of the solid colliders on its object
/// and on child objects that have no rigid body of their own.
///
/// Moving the object's transform by code moves (teleports) the body at the start of the next
/// physics step, keeping its velocity; after each step a dynamic body writes its pose back to the
/// transform. A kinematic body only follows its transform. A body whose object lies below another
/// body's object is carried by that parent: it follows its transform like a kinematic body and
/// never collides with the parent's colliders (this is how rigidly hitched tools ride along).
///
/// Fields and switches take effect at the start of the next physics step; velocities, forces and
/// impulses act at once.
class RigidBody : public Component {
  public:
    RigidBody() = default;
    explicit RigidBody(const BodyDef& def);
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    float mass = 1.0f;  // kilograms; zero or less is refused (1 kg is used)
    bool useGravity = true;
    float drag = 0.0f;          // linear damping (0..1 per second)
    float angularDrag = 0.05f;  // angular damping (0..1 per second)
    Vec3 centerOfMass{};        // local, metres

    void SetKinematic(bool kinematic) { kinematic_ = kinematic; }
    bool isKinematic() const { return kinematic_; }

    /// Freezes the given world axes. Velocity along frozen axes is dropped at once, and velocities
    /// set later keep none along them.
    void SetConstraints(RigidbodyConstraints c);
    RigidbodyConstraints constraints() const { return constraints_; }

    /// Linear velocity of the centre of mass, metres per second (world axes).
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    /// Angular velocity in degrees per second about the world axes.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& degreesPerSecond);

    /// Force in newtons at the centre of mass, acting during the next physics step.
    void AddForce(const Vec3& force);
    /// Force in newtons at a world point (metres), acting during the next physics step.
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint);
    /// Impulse in newton-seconds at the centre of mass: changes the velocity at once.
    void AddImpulse(const Vec3& impulse);

    /// Wakes a sleeping body; bodies fall asleep when they have rested for a while.
    void WakeUp();
    bool isSleeping() const;

    /// World position of the centre of mass, metres.
    Vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsScene;
    bool kinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Values set before the body exists in the simulation, applied when it is created.
    Vec3 pendingVelocity_{};
    Vec3 pendingAngular_{};  // radians per second
    Vec3 pendingForce_{};
    Vec3 pendingTorque_{};
    BodyProxy* proxy_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace furrow
