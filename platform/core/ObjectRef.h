#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// A reference to an object that turns null when the object is freed, for systems that hold on to
/// objects of the scene (tweens, the minimap, the UI pointer) and must not touch one that is gone.
class ObjectRef {
  public:
    ObjectRef() = default;
    explicit ObjectRef(GameObject* object);
    GameObject* get() const { return slot_ ? *slot_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { slot_.reset(); }
    bool operator==(const GameObject* o) const { return get() == o; }

  private:
    std::shared_ptr<GameObject*> slot_;
};

/// The helper component behind ObjectRef: clears the shared slot when its object is freed. It is
/// added on first use and carries nothing worth copying (a copied object gets its own).
class ObjectLifeLink : public Component {
  public:
    ObjectLifeLink() = default;
    ObjectLifeLink(const ObjectLifeLink& other) : Component(other) {}
    ~ObjectLifeLink() override;
    std::shared_ptr<GameObject*> slot(GameObject* self);

  private:
    std::shared_ptr<GameObject*> slot_;
};

}  // namespace furrow
