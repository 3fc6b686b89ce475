/*
 * Keeps the ownership tree of scene objects and tells the World when it changes. A root is owned
 * by its scene's roots and a child by its parent's children, so SetParent moves the owning pointer
 * between those lists. Activation and reparenting go through World::RefreshHierarchy.
 * Construction, destruction, reparenting and attaching a component also raise the shared
 * treeStamp_, which outdates earlier lookups.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {
    ++treeStamp_;
}

GameObject::~GameObject() {
    ++treeStamp_;
    // The entry is nulled, not erased, because other objects hold indexes into the same list.
    if (movedSlot_ >= 0) world_.moved_[size_t(movedSlot_)].object = nullptr;
}

// An object has at most one entry: movedSlot_ remembers its index, and a later reparenting only
// raises the flag there.
void GameObject::NoteMoved(bool reparented) {
    if (!inHierarchy_ || !world_.watchMoves_) return;
    if (movedSlot_ < 0) {
        movedSlot_ = int(world_.moved_.size());
        world_.moved_.push_back({this, reparented});
    } else if (reparented) {
        world_.moved_[size_t(movedSlot_)].reparented = true;
    }
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.RefreshHierarchy(this);
}

int GameObject::siblingIndex() const {
    if (!parent_) return -1;
    for (size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return int(i);
    return -1;
}

bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Without this check the object would be owned by its own subtree, cut off from its scene.
    if (newParent == this || (newParent && newParent->IsDescendantOf(this))) {
        Log::Error("cannot put '" + name_ + "' under its own child '" + newParent->name_ + "'");
        return;
    }
    // Pose and scene are read while the old parent is still linked, since both depend on it.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Scene* oldScene = scene();

    // Take ownership out of the old container.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : oldScene->roots;
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // The local pointer keeps the object alive while its emptied slot is erased.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = oldScene;
        oldScene->roots.push_back(std::move(self));
    }
    if (keepWorldPose)
        transform_.SetPose(worldPos, worldRot);
    else
        transform_.SetLocalPose(transform_.localPosition(), transform_.localRotation());
    ++treeStamp_;
    world_.RefreshHierarchy(this);
    NoteMoved(true);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "a/b" the first pass finds "a" from 0 and the second "b" from 2. The <= gives "a/" a
    // last pass, which only a child with an empty name matches.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& c : cur->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Owner and hook flags are set before the world is told about the component.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c, Component::Cloner cloner,
                                       bool wantsUpdate, bool wantsFixedUpdate) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->cloner_ = cloner;
    raw->wantsUpdate_ = wantsUpdate;
    raw->wantsFixedUpdate_ = wantsFixedUpdate;
    components_.push_back(std::move(c));
    ++treeStamp_;
    world_.OnComponentAttached(raw);
    return raw;
}

}  // namespace furrow
