/*
 * Turns key presses into the reset, unhitch and camera actions. Update polls the bindings each
 * frame; the first two go through the on-screen buttons, so a key does nothing while its button is
 * hidden, and the third is handled by NextView.
 */
#include "game/gameplay/ActionKeys.h"

#include <iterator>

#include "game/gameplay/GameController.h"
#include "game/settings/ControlActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/FollowCamera.h"

namespace furrow {
namespace {
void PressShown(GameObject* o) {
    if (!o || !o->activeInHierarchy()) return;
    if (auto* b = o->GetComponent<Button>()) b->Press();
}
}  // namespace

void ActionKeys::NextView() {
    GameController* gc = GameController::instance;
    auto* cam = gc && gc->vehicleCamera ? gc->vehicleCamera->GetComponent<FollowCamera>() : nullptr;
    if (!cam) return;
    const int next = (view_ + 1) % int(std::size(kViews));
    // Relative to the view in use, so a framing a machine set stays that machine's.
    const float ratio = kViews[next] / kViews[view_];
    // From far (1.5) to near (0.7), a distance of 15 becomes 15 * 0.7 / 1.5 = 7; the next step
    // divides by 0.7 and asks for the normal 10 again.
    cam->SetDistance(cam->distance * ratio);
    cam->SetHeight(cam->height * ratio);
    view_ = next;
}

void ActionKeys::Update() {
    GameController* gc = GameController::instance;
    if (!gc || world().clock().timeScale() == 0) return;
    const KeyBindings& bindings = PlayerBindings();
    if (bindings.WentDown(actions::kResetPosition)) PressShown(gc->resetPosBtn);
    if (bindings.WentDown(actions::kUnhitch)) PressShown(gc->deAttachBtn);
    if (bindings.WentDown(actions::kCamera)) NextView();
}

}  // namespace furrow
