#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace furrow {

class World;
struct Scene;

/// A scene object: name, tag, layer, active flag, ordered children, a transform and components.
/// Objects own their children; a scene owns its root objects. Create them through World.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) {
        name_ = std::move(n);
        ++treeStamp_;
    }
    /// Changes whenever any object is made, freed, renamed or put under another parent, or
    /// given a component, process-wide: what was found by name, place or kind stays valid while
    /// it holds.
    static uint64_t TreeStamp() { return treeStamp_; }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return world_; }
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active and its scene is running.
    bool activeInHierarchy() const { return inHierarchy_; }
    /// Shows or hides the object; lifecycle hooks of the subtree run before this returns.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    int siblingIndex() const;
    /// Moves this object under `newParent` (or to the scene root). With `keepWorldPose` the world
    /// pose stays where it was; otherwise the local pose is kept and the world pose follows.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    bool IsDescendantOf(const GameObject* other) const;
    /// Child at a path "a/b/c" below this object, or null.
    GameObject* FindChild(const std::string& path) const;
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    /// Nearest component of this kind on this object or its parents.
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    /// Puts this object on the world's list of moved objects, if it is shown and the world
    /// keeps one.
    void NoteMoved(bool reparented);
    Component* AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner,
                               bool wantsUpdate, bool wantsFixedUpdate);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool inHierarchy_ = false;
    bool destroyPending_ = false;
    int movedSlot_ = -1;  // index in the world's moved list, -1 when not on it
    static inline uint64_t treeStamp_ = 0;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    constexpr bool wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    constexpr bool wantsFixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    AttachComponent(std::move(owned), cloner, wantsUpdate, wantsFixed);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !inHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->CollectInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> all;
    CollectInChildren(all, includeInactive);
    return all;
}

}  // namespace furrow
