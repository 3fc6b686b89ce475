#pragma once
// The physics of one World, on Bullet.
//
// One physics step (World step 2, after every FixedUpdate):
//   OnPhysicsStep
//     a. apply requests: colliders, bodies and joints that were enabled, disabled, hidden,
//        shown, destroyed or changed since the last step are added to, removed from or updated
//        in the simulation;
//     b. poses: objects moved by code since the last step teleport their bodies; kinematic and
//        carried bodies, triggers and static colliders follow their transforms. Static
//        colliders and the parts of bodies rest: they are looked at only when code moved their
//        object or a parent (the world's moved list), marked them, or assigned a collider
//        setting, so a field of resting cells costs nothing here;
//     c. joints are (re)built where needed; step listeners (vehicles, trailers) run;
//     d. the simulation advances by exactly one fixed step;
//     e. dynamic bodies write their poses back to their transforms;
//     f. the step's contact pairs are merged (one per pair of colliders) and compared with the
//        last step's, giving the pairs that began to overlap.
//   OnTriggers
//     g. OnTriggerEnter is delivered for each new pair, ordered by the colliders' ids.
//
// The apply point. Enabling, disabling, hiding, showing, destroying and re-shaping colliders,
// bodies and joints only records a request; requests are applied at (a), and before any query
// made outside trigger delivery. So a handler may hide, move or disable anything from inside
// OnTriggerEnter: the simulation is not touched while events are delivered. A pair whose
// collider was disabled or hidden by an earlier handler of the same step is not delivered.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionObject;

namespace furrow {

class Collider;
class ConfigurableJoint;
class PhysicsStepListener;
class RigidBody;
class World;
class PhysicsScene;

class PhysicsWorld : public EngineSystem {
  public:
    static constexpr uint32_t kAllLayers = 0xffffffffu;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The physics of `world`, created on first use.
    static PhysicsWorld& Of(World& world);

    World& world() const { return world_; }

    /// Gravity in metres per second squared; (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    /// First collider hit by the ray from `origin` along `direction` within `maxDistance`
    /// metres, among colliders whose object layer is in `layerMask` (bit n = layer n).
    /// Triggers are skipped unless `hitTriggers`.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    /// Physics steps run so far.
    int64_t stepCount() const { return steps_; }
    /// Colliders and bodies taking part in the simulation after the last apply point.
    size_t colliderCount() const;
    size_t bodyCount() const;
    /// Trigger events delivered so far.
    int64_t triggerEventCount() const { return eventsDelivered_; }

    // ---- for engine packages built on the physics (vehicles)
    void AddStepListener(PhysicsStepListener* listener);
    void RemoveStepListener(PhysicsStepListener* listener);
    /// The Bullet world; valid as long as this object.
    btDiscreteDynamicsWorld& bullet();
    /// The simulation object of `body`, or null while it takes no part.
    btRigidBody* BulletBody(const RigidBody& body) const;
    /// The rigid body owning a simulation object, or null.
    RigidBody* BodyOf(const btCollisionObject* object) const;
    /// Id of the outermost body carrying the object (0 for static objects): objects with the
    /// same group never meet.
    uint64_t GroupOf(const btCollisionObject* object) const;
    /// Applies pending requests now (no-op while trigger events are being delivered).
    void ApplyRequests();

    // ---- EngineSystem
    void OnPhysicsStep(World& world, float dt) override;
    void OnTriggers(World& world) override;

    // ---- called by the components
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(RigidBody* b);
    void Unregister(RigidBody* b);
    void Register(ConfigurableJoint* j);
    void Unregister(ConfigurableJoint* j);

  private:
    World& world_;
    std::unique_ptr<PhysicsScene> scene_;
    int64_t steps_ = 0;
    int64_t eventsDelivered_ = 0;
};

}  // namespace furrow
