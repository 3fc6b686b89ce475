#pragma once

namespace furrow {

class World;

/// A subsystem that the world drives at fixed points of every frame (physics, rendering, input,
/// the ad network's main-thread queue). Systems are called in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    /// Frame start: read input devices and set driving input.
    virtual void OnInput(World&) {}
    /// After every system's OnInput, before the physics steps: what the inputs said is settled
    /// (the driving input chosen among its sources).
    virtual void OnInputSettled(World&) {}
    /// One physics step, after every component's FixedUpdate.
    virtual void OnPhysicsStep(World&, float dt) {}
    /// After the physics step: deliver trigger events.
    virtual void OnTriggers(World&) {}
    /// After delayed calls, before routines: queued main-thread work (SDK callbacks).
    virtual void OnMainThreadQueue(World&) {}
    /// UI layout and drawing.
    virtual void OnRender(World&) {}
    /// After end-of-frame routines (screenshots read the finished frame here).
    virtual void OnFrameEnd(World&) {}
    /// Just before the objects of the running scene are destroyed for a scene change.
    virtual void OnSceneUnload(World&) {}
};

}  // namespace furrow
