#pragma once

class btRigidBody;

namespace furrow {

class PhysicsWorld;

/// Engine code that takes part in every physics step (vehicles, trailers). Listeners are called
/// in the order they registered, so a step is repeatable.
class PhysicsStepListener {
  public:
    virtual ~PhysicsStepListener() = default;
    /// After bodies, colliders and joints were brought up to date, just before the simulation
    /// advances by `dt` seconds.
    virtual void BeforePhysicsStep(PhysicsWorld& physics, float dt) = 0;
    /// After the simulation advanced and dynamic bodies wrote their poses back.
    virtual void AfterPhysicsStep(PhysicsWorld& physics) {}
    /// A body's simulation object is about to be deleted: drop everything that refers to it.
    virtual void OnBodyRemoved(PhysicsWorld& physics, const btRigidBody* body) {}
};

}  // namespace furrow
