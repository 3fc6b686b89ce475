#include "platform/core/ObjectRef.h"

#include "platform/core/GameObject.h"

namespace furrow {

ObjectRef::ObjectRef(GameObject* object) {
    if (!object) return;
    ObjectLifeLink* link = object->GetComponent<ObjectLifeLink>();
    if (!link) link = object->AddComponent<ObjectLifeLink>();
    slot_ = link->slot(object);
}

std::shared_ptr<GameObject*> ObjectLifeLink::slot(GameObject* self) {
    if (!slot_) slot_ = std::make_shared<GameObject*>(self);
    return slot_;
}

// Components are freed with their object, so this is the moment the object stops existing
// (whether or not it was ever shown, which OnDestroy would depend on).
ObjectLifeLink::~ObjectLifeLink() {
    if (slot_) *slot_ = nullptr;
}

}  // namespace furrow
