/*
 * Switches the player from the tractor to the harvester once the trolley has been brought in. A
 * valid contact parks tractor and trolley, moves the minimap and camera over to the harvester,
 * advances the objective and then hides this point. The parked pair stays as it is until
 * HarvesterLoadingPoint hands the tractor back.
 */
#include "game/farming/TrollyPointTrigger.h"

#include "game/farming/AttachEquipment.h"
#include "game/farming/FarmSteps.h"
#include "game/farming/MachineType.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapCamera.h"
#include "platform/minimap/MinimapRenderer.h"
#include "platform/minimap/MinimapRoutes.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Trailer.h"

namespace furrow {

void TrollyPointTrigger::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPlayer) return;
    GameController* gc = GameController::instance;
    GameObject* tractor = farm::CurrentTractor();
    // Leaves before anything is changed, so a later contact can still do the whole switch.
    if (!gc || !tractor) return;
    auto* hitch = tractor->GetComponent<AttachEquipment>();
    if (!hitch || !hitch->isAttached) return;  // nothing to park yet: stays live

    if (trolly) farm::SnapTo(*trolly, trollyPosition);
    farm::SnapTo(*tractor, tractorPosition);
    if (trolly) farm::Freeze(*trolly);
    farm::Freeze(*tractor);
    farm::Show(gc->fader, true);
    farm::Show(colliderRef, false);
    // Freezing holds the body, while this takes the tractor out of the player's control; HandBack
    // has to reverse both.
    farm::SetDriving(*tractor, false);
    if (trolly)
        if (auto* trailer = trolly->GetComponent<Trailer>()) trailer->SetEnabled(false);

    if (harvester) {
        harvester->SetActive(true);
        if (gc->minimapRenderer)
            gc->minimapRenderer->SetCamera(harvester->GetComponent<MinimapCamera>());
        if (gc->minimapRoutes) gc->minimapRoutes->SetStart(harvester);
        if (FollowCamera* cam = farm::Camera(*gc)) {
            cam->SetTarget(harvester);
            // Without a MachineType the camera follows the harvester at the distance and height it
            // had before.
            if (auto* machine = harvester->GetComponent<MachineType>()) {
                cam->SetDistance(machine->cameraDistance);
                cam->SetHeight(machine->cameraHeight);
            }
        }
    }
    if (LevelController::instance) ++LevelController::instance->currentObjective;
    gc->ShowObjective();
    // Hiding the point stops further contacts, so the objective can't advance twice here.
    gameObject().SetActive(false);
}

}  // namespace furrow
