/*
 * Publishes the level when it is shown, then shows its current route point, draws the time bonus
 * and reveals one look on the crop cells.
 */
#include "game/gameplay/LevelController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

void LevelController::Awake() {
    LevelDefinition::Awake();
    currentObjective = 0;
}

void LevelController::Start() {
    // A bad index or a null entry is logged, and the rest of the start still runs.
    if (currentWayPoint >= 0 && currentWayPoint < int32_t(wayPoints.size()) &&
        wayPoints[size_t(currentWayPoint)])
        wayPoints[size_t(currentWayPoint)]->SetActive(true);
    else
        Log::Error(gameObject().Path() + ": no route point " + std::to_string(currentWayPoint) +
                   " to show");
    timeReward = world().random().Range(50, 100);
    for (GameObject* crop : crops) {
        if (!crop) continue;
        if (GameObject* look = crop->child(size_t(cropNumber))) look->SetActive(true);
    }
}

}  // namespace furrow
