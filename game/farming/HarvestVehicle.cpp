#include "game/farming/HarvestVehicle.h"

#include "game/farming/FarmSteps.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

GameObject* HarvestVehicle() {
    if (LevelController* level = LevelController::instance)
        if (GameObject* h = level->gameObject().FindChild("harvester"); h && h->activeInHierarchy())
            if (auto* vc = h->GetComponent<VehicleController>(); vc && vc->isControllerOn())
                return h;
    return farm::CurrentTractor();
}

}  // namespace furrow
