/*
 * Each fixed step either adds to a timer or sets it back to zero, so only an unbroken stretch of
 * trying without moving reaches the limit. Losing the tractor, switching its controller off or
 * winning also clears it.
 */
#include "game/gameplay/StuckReset.h"

#include <cmath>

#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/vehicle/VehicleController.h"

namespace furrow {

void StuckReset::FixedUpdate() {
    GameController* gc = GameController::instance;
    GameObject* tractor = gc ? gc->tractor() : nullptr;
    auto* vc = tractor ? tractor->GetComponent<VehicleController>() : nullptr;
    if (!vc || !tractor->activeInHierarchy() || !vc->isControllerOn() || gc->levelWon) {
        stuckFor_ = 0;
        return;
    }
    // Made once, on the first step that passes the checks above, so it keeps the starting pose.
    if (!startPoint_) {
        startPoint_ = world().CreateObject("stuckResetPoint", &gameObject());
        startPoint_->transform().SetPose(tractor->transform().position(),
                                         tractor->transform().rotation());
    }
    const float throttle = vc->input ? vc->input->throttle : 0.0f;
    const bool trying = std::fabs(throttle) >= kThrottle && vc->engineRunning;
    if (trying && std::fabs(vc->speedKmh()) < kStillKmh)
        stuckFor_ += world().clock().fixedDeltaTime();
    else
        stuckFor_ = 0;
    if (stuckFor_ < kStuckSeconds || !gc->resetPosBtn) return;
    // Fills only an empty reset point; one set by the route stays.
    if (!gc->resetPos) gc->resetPos = startPoint_;
    if (!gc->resetPosBtn->activeSelf()) gc->resetPosBtn->SetActive(true);
}

}  // namespace furrow
