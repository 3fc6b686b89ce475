/*
 * Advances the route held by LevelController when the player or harvester enters this point. While
 * points remain, the next one is shown and becomes the goal of minimap and arrow, and this one
 * becomes the reset place; otherwise the minimap route is cleared.
 */
#include "game/gameplay/WaypointerCollector.h"

#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/RouteSteps.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace furrow {

void WaypointerCollector::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag != keys::kTagPlayer && tag != keys::kTagHarvester) return;
    LevelController* d = LevelController::instance;
    GameController* gc = GameController::instance;
    if (!d || !gc) return;
    // With three points the index goes 0, 1, 2 and stays at 2.
    if (d->currentWayPoint < int32_t(d->wayPoints.size()) - 1) {
        ++d->currentWayPoint;
        GameObject* next = d->wayPoints[size_t(d->currentWayPoint)];
        // The index has moved on even if this slot is empty.
        if (next) {
            next->SetActive(true);
            route::RouteTo(*gc, next);
            route::AimAt(*gc, next);
        }
        route::Confetti(*gc, gameObject());
        route::ResetPoint(*gc, gameObject());
    } else {
        route::RouteTo(*gc, nullptr);
    }
    if (!isOnObjective) gameObject().SetActive(false);
}

}  // namespace furrow
