/*
 * Reacts when the player enters a route point: the finish point wins the level, another point
 * advances the route and shows the next one. Progress is kept as an index in the mode's level
 * controller, reached through the GameController instance, not in the points themselves. In
 * transport mode DeliveryReady must pass first.
 */
#include "game/gameplay/CheckpointCollector.h"

#include "game/farming/AttachEquipment.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/CheckPointLevelController.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RouteSteps.h"
#include "game/gameplay/TransportLevelController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace furrow {

bool CheckpointCollector::DeliveryReady(const GameObject& tractor) const {
    auto* hitch = tractor.GetComponentInParent<AttachEquipment>();
    if (!hitch || !hitch->isAttached) return false;
    // Where no cargo is needed, having something on the hitch is enough.
    if (!needsCargo) return true;
    TransportLevelController* t =
        GameController::instance ? GameController::instance->tlc : nullptr;
    // The load counts as present while the level's objectinTrolly is active; without a controller
    // or that object the delivery is refused.
    return t && t->objectinTrolly && t->objectinTrolly->activeSelf();
}

void CheckpointCollector::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPlayer) return;
    GameController* gc = GameController::instance;
    if (!gc) return;
    const bool transport = Prefs::GetString(keys::kSelectedMode) == keys::kTransport;
    if (transport && !DeliveryReady(other.gameObject())) {
        // Not yet: the point stays, and the objective says what is missing.
        gc->ShowObjective();
        return;
    }
    if (isFinishPoint) {
        gc->OnLevelWon();
        if (gc->gameCompleteScreen) gc->gameCompleteScreen->SetActive(true);
        return;
    }
    route::ResetPoint(*gc, gameObject());

    GameObject* next = nullptr;
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    if (mode == keys::kCheckpoint) {
        CheckPointLevelController* c = gc->cplc;
        // At the end of the chain this returns before the point hides itself.
        if (!c || c->currentCheckPoint + 1 >= int32_t(c->checkPoints.size())) return;
        // Advanced before the text is written: the first point passed on a route of four shows
        // "1/4".
        ++c->currentCheckPoint;
        next = c->checkPoints[size_t(c->currentCheckPoint)];
        if (next) next->SetActive(true);
        route::RouteTo(*gc, next);
        if (gc->checkpointText)
            gc->checkpointText->SetText(std::to_string(c->currentCheckPoint) + "/" +
                                        std::to_string(c->checkPoints.size()));
        route::Confetti(*gc, gameObject());
        // Only checkpoint mode adds time for a point; the transport branch leaves the timer alone.
        gc->levelTimer += float(timeToAdd);
    } else if (mode == keys::kTransport) {
        TransportLevelController* t = gc->tlc;
        // A route whose last point is not a finish point simply ends here.
        if (!t || t->currentWaypoint + 1 >= int32_t(t->wayPoints.size())) return;
        ++t->currentWaypoint;
        next = t->wayPoints[size_t(t->currentWaypoint)];
        if (next) next->SetActive(true);
        route::RouteTo(*gc, next);
        route::Confetti(*gc, gameObject());
    } else {
        return;
    }
    route::AimAt(*gc, next);
    // Hidden only after the route has moved on, so the point cannot advance it a second time.
    gameObject().SetActive(false);
}

}  // namespace furrow
