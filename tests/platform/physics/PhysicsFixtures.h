#pragma once
// Small physics scenes for the tests: a component that logs trigger events, box builders.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace furrow::test {

struct TriggerHit {
    std::string self;   // object told
    std::string other;  // entering collider's object
    std::string tag;
    int layer = 0;
    bool operator==(const TriggerHit&) const = default;
};

/// Logs every OnTriggerEnter it gets; an optional handler runs inside the event.
class TriggerLog : public Component {
  public:
    explicit TriggerLog(std::vector<TriggerHit>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override {
        const GameObject& o = other.gameObject();
        log_->push_back({gameObject().name(), o.name(), o.tag(), o.layer()});
        if (onEnter) onEnter(other);
    }
    std::function<void(Collider&)> onEnter;

  private:
    std::vector<TriggerHit>* log_;
};

inline BoxCollider* AddBox(GameObject* o, Vec3 size, bool trigger = false, Vec3 center = {}) {
    return o->AddComponent<BoxCollider>(ColliderDef{size, center, trigger});
}

/// A box collider object at world position `at`.
inline GameObject* MakeBox(World& world, const std::string& name, Vec3 at, Vec3 size,
                           bool trigger = false, GameObject* parent = nullptr) {
    GameObject* o = world.CreateObject(name, parent);
    o->transform().SetPosition(at);
    AddBox(o, size, trigger);
    return o;
}

/// One physics step per frame.
inline void Steps(World& world, int n) { world.RunFrames(n, 0.02); }

}  // namespace furrow::test
