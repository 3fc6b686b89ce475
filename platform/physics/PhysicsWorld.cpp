/*
 * Forwards the engine's physics calls to one PhysicsScene, which it owns and through which the
 * Bullet world is reached, and keeps two running totals: steps run and trigger events delivered.
 * Component registrations, step listeners and queries all end in that scene. A step advances it in
 * OnPhysicsStep, and the overlaps found there go out later, in OnTriggers.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsProxies.h"
#include "platform/physics/PhysicsScene.h"

namespace furrow {

// The scene receives this object while it is still being built: world_ is already set, but the two
// counters, declared after scene_, are not.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), scene_(std::make_unique<PhysicsScene>(*this)) {}

// Defined here because the unique_ptr needs the complete PhysicsScene to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(World& world) { return *world.GetOrAddSystem<PhysicsWorld>(); }

Vec3 PhysicsWorld::gravity() const {
    const btVector3 g = scene_->bullet().getGravity();
    return {g.x(), g.y(), g.z()};
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    scene_->bullet().setGravity(btVector3(g.x, g.y, g.z));
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask, bool hitTriggers) {
    // Without this the ray would miss a collider enabled since the last step and could still hit
    // one disabled since.
    scene_->Apply();
    return scene_->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

size_t PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }

void PhysicsWorld::AddStepListener(PhysicsStepListener* l) { scene_->AddListener(l); }
void PhysicsWorld::RemoveStepListener(PhysicsStepListener* l) { scene_->RemoveListener(l); }
btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return scene_->bullet(); }
btRigidBody* PhysicsWorld::BulletBody(const RigidBody& body) const {
    return scene_->BulletBody(body);
}
RigidBody* PhysicsWorld::BodyOf(const btCollisionObject* object) const {
    return scene_->BodyOf(object);
}
uint64_t PhysicsWorld::GroupOf(const btCollisionObject* object) const {
    return object ? GroupOfObject(object) : 0;
}
void PhysicsWorld::ApplyRequests() { scene_->Apply(); }

void PhysicsWorld::OnPhysicsStep(World&, float dt) {
    scene_->Step(dt);
    // Counted once the step has returned, so a step listener that reads stepCount() sees the steps
    // completed before this one.
    ++steps_;
}

void PhysicsWorld::OnTriggers(World&) { eventsDelivered_ += scene_->Deliver(); }

void PhysicsWorld::Register(Collider* c) { scene_->Register(c); }
void PhysicsWorld::Unregister(Collider* c) { scene_->Unregister(c); }
void PhysicsWorld::Register(RigidBody* b) { scene_->Register(b); }
void PhysicsWorld::Unregister(RigidBody* b) { scene_->Unregister(b); }
void PhysicsWorld::Register(ConfigurableJoint* j) { scene_->Register(j); }
void PhysicsWorld::Unregister(ConfigurableJoint* j) { scene_->Unregister(j); }

}  // namespace furrow
