#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"

namespace furrow {

class Collider;
class ConfigurableJoint;
class GameObject;
class PhysicsStepListener;
class PhysicsWorld;
class RigidBody;

/// The Bullet side of a PhysicsWorld: owns the Bullet world and one proxy per component, and
/// mirrors the components into it at the apply point (see PhysicsWorld.h for the step).
class PhysicsScene {
  public:
    explicit PhysicsScene(PhysicsWorld& owner);
    ~PhysicsScene();

    btDiscreteDynamicsWorld& bullet() { return *world_; }

    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(RigidBody* b);
    void Unregister(RigidBody* b);
    void Register(ConfigurableJoint* j);
    void Unregister(ConfigurableJoint* j);
    void AddListener(PhysicsStepListener* l);
    void RemoveListener(PhysicsStepListener* l);

    /// The apply point: mirrors every change since the last one into Bullet.
    void Apply();
    /// Apply, listeners, one simulation step of `dt` seconds, pose write-back, overlap merge.
    void Step(float dt);
    /// Delivers the entered pairs of the last step; returns how many were delivered.
    int64_t Deliver();
    bool dispatching() const { return dispatching_; }

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask, bool hitTriggers);

    btRigidBody* BulletBody(const RigidBody& body) const;
    RigidBody* BodyOf(const btCollisionObject* object) const;
    size_t colliderCount() const;
    size_t bodyCount() const;

  private:
    BodyProxy* LiveBodyOn(const GameObject* o) const;
    BodyProxy* NearestBody(const GameObject* from) const;
    void MarkSubtree(const GameObject& root);
    void Mark(ColliderProxy& p);
    void Wake(ColliderProxy& p);
    void WakeSubtree(const GameObject& root);
    void WakeMoved();
    void SyncColliders();
    void SetQuiet(ColliderProxy& p, bool quiet);

    void RemoveDead();
    void DeleteBody(BodyProxy& p);
    void SyncBody(BodyProxy& p);
    void CreateBody(BodyProxy& p);
    void AddBodyToWorld(BodyProxy& p);
    void TeleportBody(BodyProxy& p);
    void UpdateMass(BodyProxy& p);
    void SyncCollider(ColliderProxy& p);
    void Detach(ColliderProxy& p);
    void Attach(ColliderProxy& p, BodyProxy* body, const Vec3& scale);
    void PlaceCollider(ColliderProxy& p);
    btTransform ChildTransform(const ColliderProxy& p) const;
    void SyncJoint(JointProxy& p);
    void RemoveConstraint(JointProxy& p);
    void WriteBack();

    PhysicsWorld& owner_;
    std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the Bullet world
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<std::unique_ptr<JointProxy>> joints_;
    std::unordered_map<uint64_t, ColliderProxy*> colliderById_;  // lookups only, never walked
    std::unordered_map<const RigidBody*, BodyProxy*> bodyOf_;    // lookups only, never walked
    // Colliders looked at in every apply point, in registration order, and the resting ones
    // woken for the next; what rests is counted by object to find it below a moved one.
    std::vector<ColliderProxy*> awake_;
    std::vector<ColliderProxy*> woken_;
    std::unordered_map<const GameObject*, int> quietOn_;
    std::vector<ColliderProxy*> due_;  // this apply point's, kept for its storage
    std::vector<World::Moved> moved_;  // likewise
    std::unordered_map<const GameObject*, int> bodyObjects_;  // objects with a taking-part body
    uint64_t seenEdits_ = 0;
    uint64_t nextSeq_ = 0;
    std::vector<PhysicsStepListener*> listeners_;
    TriggerTracker triggers_;

    uint64_t nextColliderId_ = 0;
    uint64_t nextBodyId_ = 0;
    uint64_t nextJointId_ = 0;
    bool anyDead_ = false;
    bool dispatching_ = false;
};

}  // namespace furrow
