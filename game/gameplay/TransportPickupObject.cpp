#include "game/gameplay/TransportPickupObject.h"

#include "game/farming/AttachEquipment.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace furrow {

void TransportPickupObject::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPickupObject) return;
    auto* hitch = gameObject().GetComponent<AttachEquipment>();
    if (!hitch || !hitch->isAttached) return;
    TransportLevelController* t = TransportLevelController::instance;
    if (!t) return;
    // The cargo is loaded once: driving through the zone again (or with a second collider of the
    // tractor in the same step) must not skip objectives.
    if (t->objectsToPickup && !t->objectsToPickup->activeSelf()) return;
    if (t->objectsToPickup) t->objectsToPickup->SetActive(false);
    if (t->objectinTrolly) t->objectinTrolly->SetActive(true);
    ++t->currentObjective;
    if (GameController::instance) GameController::instance->ShowObjective();
}

}  // namespace furrow
