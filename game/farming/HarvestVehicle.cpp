/*
 * Picks the vehicle in use by testing the level's harvester first and falling back to the current
 * tractor.
 */
#include "game/farming/HarvestVehicle.h"

#include "game/farming/FarmSteps.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

GameObject* HarvestVehicle() {
    // The harvester may exist while hidden or switched off, so finding it isn't enough.
    if (LevelController* level = LevelController::instance)
        if (GameObject* harvester = level->gameObject().FindChild("harvester");
            harvester && harvester->activeInHierarchy())
            if (auto* vc = harvester->GetComponent<VehicleController>(); vc && vc->isControllerOn())
                return harvester;
    return farm::CurrentTractor();
}

}  // namespace furrow
