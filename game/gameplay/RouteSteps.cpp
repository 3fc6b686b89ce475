/*
 * Small steps that act on objects held by the GameController passed in. Each one quietly does
 * nothing for a part the controller lacks, so callers need no checks of their own.
 */
#include "game/gameplay/RouteSteps.h"

#include "game/gameplay/ArrowDir.h"
#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/minimap/MinimapRoutes.h"

namespace furrow::route {

void Confetti(GameController& gc, GameObject& point) {
    if (gc.confettiFx.empty()) return;
    const int r = gc.world().random().Range(0, int(gc.confettiFx.size()));
    GameObject* fx = gc.confettiFx[size_t(r)];
    // An empty slot means no confetti this time; no other effect is tried.
    if (!fx) return;
    // Moved before it is shown, so it does not appear at its previous place.
    fx->transform().SetPosition(point.transform().position());
    fx->SetActive(true);
}

void ResetPoint(GameController& gc, GameObject& point) {
    if (gc.resetPosBtn && !gc.resetPosBtn->activeSelf()) gc.resetPosBtn->SetActive(true);
    // Stored even when there is no button to show.
    gc.resetPos = &point;
}

void AimAt(GameController& gc, GameObject* target) {
    if (!gc.arrowDir) return;
    if (auto* arrow = gc.arrowDir->GetComponent<ArrowDir>()) arrow->target = target;
}

void RouteTo(GameController& gc, GameObject* target) {
    if (gc.minimapRoutes) gc.minimapRoutes->SetDestination(target);
}

}  // namespace furrow::route
