#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace furrow {

class GameObject;
class Transform;
class World;
class Collider;

/// A behaviour attached to a GameObject. Every hook does nothing by default; the per-frame and
/// per-step hooks are only called for classes that override them (detected when the component is
/// added), so an idle object costs nothing each frame.
///
/// Lifecycle, in order:
///   Awake       once, the first time the object is active in the hierarchy
///   OnEnable    each time the component becomes active and enabled
///   Start       once, before the first Update, in the first-frame phase of a frame
///   FixedUpdate each physics step (0.02 s of game time) while active, after Start ran
///   Update      each frame while active, after Start ran
///   OnTriggerEnter  when another collider starts to overlap a trigger of this object
///   OnDisable   each time it stops being active and enabled
///   OnDestroy   once, when the object is destroyed (also on scene unload)
class Component {
  public:
    Component() = default;
    /// Copies carry scene data only (fields of the derived class and the enabled switch), never
    /// engine state: used when a template object is copied.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    /// The component's own switch; lifecycle hooks follow when the object is active.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

    /// Calls `fn` after `delaySeconds` of game time, keeping `method` as its name for logs and
    /// tests. Ends when the object is destroyed.
    void Invoke(std::string method, float delaySeconds, std::function<void()> fn);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    /// Runs the routine now up to its first wait, then resumes it on later frames. Routines end
    /// when the object is hidden or destroyed.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  private:
    friend class World;
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
    bool wantsUpdate_ = false;
    bool wantsFixedUpdate_ = false;
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
    bool pendingStart_ = false;
};

}  // namespace furrow
