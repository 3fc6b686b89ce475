#pragma once
// The world: objects, scenes, time, and the main loop.
//
// One frame, in this order (World::Frame):
//   1. input            EngineSystem::OnInput, then OnInputSettled (the driving input chosen);
//                       background scene loads advance
//   2. physics steps    as many fixed 0.02 s steps of game time as the scaled time owes; each:
//                       every FixedUpdate, then EngineSystem::OnPhysicsStep, then OnTriggers
//   3. first frame      Start of components enabled since the last frame
//   4. per frame        every Update
//   5. delayed calls    Invoke()s that are due, earliest first
//   6. main-thread queue  EngineSystem::OnMainThreadQueue (SDK callbacks)
//   7. routines         routines whose wait is over (next frame, game or real seconds)
//   8. UI and render    EngineSystem::OnRender
//   9. end of frame     routines waiting for the end of the frame, then OnFrameEnd
//  10. apply            destroy requests, then a requested scene change
// Showing and hiding objects takes effect at once (their hooks run inside the call); destroying
// objects and changing scenes wait for step 10, so no list is changed while it is being walked.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"

namespace furrow {

class World {
  public:
    explicit World(uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The most recently created world that still exists.
    static World* Current();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }

    /// New object, active, as a child of `parent` or as a root of the target scene.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Deep copy of a template object (components that can be copied, children, poses).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame (at once outside a frame).
    void Destroy(GameObject* object);
    /// Keeps a root object (or the root of this one) alive across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    /// First object with this name, in scene order, whose parents are all active; failing that,
    /// the first of that name. A path "a/b/c" names a chain of children from a root down.
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindActive(const std::string& name) const;
    GameObject* FindAny(const std::string& name) const;
    std::vector<GameObject*> Roots() const;
    /// Every object of the live scenes, in scene order (depth first).
    std::vector<GameObject*> AllObjects() const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;

    /// Runs one frame of `unscaledDelta` real seconds.
    void Frame(double unscaledDelta);
    /// Runs `count` frames of `delta` seconds each.
    void RunFrames(int count, double delta = 1.0 / 60.0);
    bool inFrame() const { return inFrame_; }

    template <class T, class... Args>
    T* AddSystem(Args&&... args);
    template <class T>
    T* GetSystem() const;
    template <class T>
    T* GetOrAddSystem();
    /// The systems that implement interface `I`, in the order they were added.
    template <class I>
    std::vector<I*> SystemsOf() const;

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// An object whose transform code changed (or that changed parent) while it was shown.
    struct Moved {
        GameObject* object;
        bool reparented;
    };
    /// From now on, keeps the list of shown objects that code moves or puts under another
    /// parent (the physics re-reads only what lies below them).
    void WatchMoves() { watchMoves_ = true; }
    /// The objects moved since the last call, each once, in the order they first moved; the
    /// list starts again empty. Objects destroyed meanwhile are left out.
    std::vector<Moved> TakeMoved() {
        std::vector<Moved> out;
        TakeMoved(out);
        return out;
    }
    /// The same into `out` (replacing what it held), keeping both lists' storage for reuse.
    void TakeMoved(std::vector<Moved>& out);

    /// Names of the delayed calls waiting to run, in due order (tests, logs).
    std::vector<std::string> PendingInvokes() const;
    size_t routineCount() const;

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct InvokeEntry {
        uint64_t seq;
        Component* owner;
        std::string name;
        double due;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        uint64_t id;
        Component* owner;
        std::string name;
        Routine::Handle handle;
        WaitKind kind = WaitKind::None;
        double until = 0;
        int64_t suspendFrame = 0;
        bool dead = false;
        bool running = false;
    };

    // Lifecycle.
    void RefreshHierarchy(GameObject* object);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AwakeComponent(Component* c);
    void OnComponentAttached(Component* c);
    void DestroyNow(GameObject* object);
    void FlushDestroyQueue();
    void DestroyComponentState(Component* c);
    void RegisterLists(Component* c);
    void UnregisterLists(Component* c);
    void CompactLists();
    GameObject* CloneTree(const GameObject& original, GameObject* parent);

    // Scheduling.
    void AddInvoke(Component* owner, std::string name, float delay, std::function<void()> fn);
    void CancelInvokes(Component* owner, const std::string* name);
    bool HasInvoke(const Component* owner, const std::string& name) const;
    void RunDueInvokes();
    RoutineHandle AddRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutines(Component* owner, RoutineHandle id);
    void StopRoutinesOf(GameObject* object);
    void StepRoutine(RoutineEntry& entry);
    void ResumeRoutines(bool endOfFrame);
    void CompactRoutines();

    Clock clock_;
    Random random_;
    // Before the scenes: objects freed with them take themselves off this list.
    std::vector<Moved> moved_;
    bool watchMoves_ = false;
    SceneManager scenes_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemTypes_;

    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> pendingStart_;
    bool listsDirty_ = false;
    int walking_ = 0;  // >0 while update or fixed lists are being walked

    std::vector<InvokeEntry> invokes_;
    uint64_t invokeSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    uint64_t routineSeq_ = 0;

    std::vector<GameObject*> destroyQueue_;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    World* previousCurrent_ = nullptr;
};

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (GameObject* o : AllObjects()) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T, class... Args>
T* World::AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    systems_.push_back(std::move(s));
    systemTypes_.emplace_back(typeid(T));
    return raw;
}

template <class I>
std::vector<I*> World::SystemsOf() const {
    std::vector<I*> out;
    for (const auto& s : systems_)
        if (auto* i = dynamic_cast<I*>(s.get())) out.push_back(i);
    return out;
}

template <class T>
T* World::GetSystem() const {
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
    for (const auto& s : systems_)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

template <class T>
T* World::GetOrAddSystem() {
    if (T* t = GetSystem<T>()) return t;
    if constexpr (std::is_constructible_v<T, World&>)
        return AddSystem<T>(*this);
    else
        return AddSystem<T>();
}

}  // namespace furrow
