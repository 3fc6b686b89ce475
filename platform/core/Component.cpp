/*
 * Passes a component's requests to the world of its object, handing over the component itself so
 * that delayed calls and routines are tied to it. Only isActiveAndEnabled and SetEnabled allow for
 * a component without an owner; the rest dereference it.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const {
    return owner_ && enabled_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!owner_ || destroyed_) return;
    // Before Awake only the flag is stored. Disabling goes by live_ instead, so a component that
    // is not live gets no second disable.
    if (on && owner_->activeInHierarchy() && awoken_)
        world().EnableComponent(this);
    else if (!on && live_)
        world().DisableComponent(this);
}

void Component::Invoke(std::string method, float delaySeconds, std::function<void()> fn) {
    world().AddInvoke(this, std::move(method), delaySeconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& method) { world().CancelInvokes(this, &method); }
void Component::CancelInvoke() { world().CancelInvokes(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const {
    return world().HasInvoke(this, method);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return world().AddRoutine(this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) {
    // StopAllRoutines passes 0 to the same call, so an empty handle must not get through.
    if (handle) world().StopRoutines(this, handle);
}
void Component::StopAllRoutines() { world().StopRoutines(this, 0); }

}  // namespace furrow
