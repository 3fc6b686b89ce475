/*
 * Ends the level when the player's vehicle reaches the finish. The contact reports the win, stops
 * tractor and trolly, and pulls the camera back; the routine then plays the emptying and opens the
 * result screen.
 */
#include "game/farming/FinishPointLastLevel.h"

#include "game/farming/FarmSteps.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Trailer.h"

namespace furrow {

void FinishPointLastLevel::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPlayer) return;
    farm::Show(gameObject().child(0), false);
    // Won at the finish: the tip and its dust take 5 s that the level clock must not count.
    if (GameController* gc = GameController::instance) gc->OnLevelWon();
    // The controller goes off before the body is frozen, so the tractor takes no more driving
    // input while the trolly empties.
    if (GameObject* tractor = farm::CurrentTractor()) {
        farm::SetDriving(*tractor, false);
        farm::Freeze(*tractor);
    }
    if (trolly) {
        if (auto* trailer = trolly->GetComponent<Trailer>()) trailer->SetEnabled(false);
        farm::Freeze(*trolly);
    }
    if (GameController* gc = GameController::instance)
        if (FollowCamera* cam = farm::Camera(*gc)) cam->SetDistance(22);
    StartRoutine(TrollyEmptyFn(), "TrollyEmptyFn");
}

// Opening starts at 0 s, the dust appears at 2 s and the load shrinks to nothing over the next 3
// s. The second wait matches that tween, so the screen opens at 5 s; change the two together.
Routine FinishPointLastLevel::TrollyEmptyFn() {
    if (trollyAnimator) trollyAnimator->Play("TrollyOpen");
    co_await WaitSeconds(2);
    farm::Show(dustParticles, true);
    if (dustInTrolly) Tweens::Of(world()).LocalScale(dustInTrolly->transform(), {0, 0, 0}, 3);
    co_await WaitSeconds(3);
    if (GameController* gc = GameController::instance) farm::Show(gc->gameCompleteScreen, true);
}

}  // namespace furrow
