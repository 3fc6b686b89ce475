/*
 * Fills one machine while the player waits. A contact by a tractor with something hitched parks
 * tractor and machine, switches off the station's collider and starts ActivateParticle. That
 * routine shows the effect and the load, sets the flag for the machine's kind on its
 * CropsCollision, advances the objective and gives the controls back.
 */
#include "game/farming/WaterTankTrigger.h"

#include "game/ads/AdsManager.h"
#include "game/farming/AttachEquipment.h"
#include "game/farming/CropsCollision.h"
#include "game/farming/FarmSteps.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace furrow {

GameObject* WaterTankTrigger::Machine() const {
    // Goes one level up from the working part, so that part must sit directly under the machine's
    // root; null when no part is set.
    return machineTriggerRef ? machineTriggerRef->gameObject().parent() : nullptr;
}

void WaterTankTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPlayer) return;
    // The collider that touched may be a part of the tractor, so the hitch is searched for on its
    // parents as well.
    auto* hitch = other.gameObject().GetComponentInParent<AttachEquipment>();
    if (!hitch || !hitch->isAttached) return;  // stays live for a tractor that comes back
    GameController* gc = GameController::instance;
    if (gc) {
        farm::Show(gc->fader, true);
        farm::Show(gc->controlsUI, false);
    }
    GameObject* tractor = farm::CurrentTractor();
    if (tractor) farm::Freeze(*tractor);
    // Without a machine position the machine is neither moved nor frozen here.
    if (machinePos)
        if (GameObject* machine = Machine()) {
            farm::SnapTo(*machine, machinePos);
            farm::Freeze(*machine);
        }
    if (tractor) farm::SnapTo(*tractor, tractorPos);
    farm::Show(highlighter, false);
    // Only the collider goes off, which is enough to prevent a second filling. Hiding the whole
    // object would end the routine started on the next line.
    if (auto* box = gameObject().GetComponent<BoxCollider>()) box->SetEnabled(false);
    StartRoutine(ActivateParticle(), "ActivateParticle");
}

Routine WaterTankTrigger::ActivateParticle() {
    co_await WaitSeconds(1);
    farm::Show(fillingParticle, true);
    co_await WaitSeconds(1);
    farm::Show(objectInMachine, true);
    // With the two waits of 1 s above, the machine counts as filled 7 s after the contact.
    co_await WaitSeconds(5);
    if (CropsCollision* cc = machineTriggerRef) {
        using K = furrow::machineType;
        // The kind decides which flag is set; a kind not listed gets none, yet the rest of the
        // sequence still runs.
        switch (cc->machineType) {
            case K::ruchAxis:
                cc->isFilledWithSeeds = true;
                break;
            case K::waterTanker:
                cc->isFilldedWithWater = true;
                break;
            case K::pesticideSeeds:
                cc->isFilldedWithPesticidesSeeds = true;
                break;
            case K::sprayingTanker:
                cc->isFilldedWithSprayingChemicals = true;
                break;
            default:
                break;
        }
        // Towed tanks roll on after filling; mounted seeders ride on the hitch anyway.
        if (cc->machineType == K::waterTanker || cc->machineType == K::sprayingTanker)
            if (GameObject* machine = Machine()) farm::Release(*machine);
    }
    farm::Show(fillingParticle, false);
    // Fetched after the waits rather than carried over from the contact 7 s earlier.
    GameController* gc = GameController::instance;
    if (LevelController::instance) ++LevelController::instance->currentObjective;
    if (gc) {
        gc->ShowObjective();
        farm::Show(gc->fader, true);
        farm::Show(gc->controlsUI, true);
    }
    if (AdsManager::Instance) {
        Log::Debug("adcalled");
        AdsManager::Instance->Show_Ad_Inter(nullptr, false);
    }
    // The tractor was frozen on contact and can't move until this release.
    if (GameObject* tractor = farm::CurrentTractor()) farm::Release(*tractor);
}

}  // namespace furrow
