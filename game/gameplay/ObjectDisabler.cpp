#include "game/gameplay/ObjectDisabler.h"

#include "platform/core/GameObject.h"

namespace furrow {

void ObjectDisabler::OnEnable() {
    if (!useTime) return;
    // Each showing gets its full time: a call left over from an earlier showing would cut this
    // one short.
    CancelInvoke("DisableObject");
    Invoke("DisableObject", time, [this] { DisableObject(); });
}

void ObjectDisabler::DisableObject() { gameObject().SetActive(false); }

}  // namespace furrow
