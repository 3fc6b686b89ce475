/*
 * Plays the harvester's unloading as a timed sequence each time it drives in. The trigger starts
 * HarvesterFn, which parks the harvester, hides the controls and uses the running count to choose
 * between the first and second pouring. The first fills the trolley halfway and sends the
 * harvester back to work; the second fills it and ends in HandBack, which returns the player to
 * the tractor and hides this point.
 */
#include "game/farming/HarvesterLoadingPoint.h"

#include "game/farming/CropsCollision.h"
#include "game/farming/FarmSteps.h"
#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/Trailer.h"

namespace furrow {
namespace {

constexpr float kHandBackDistance = 18.58f;
constexpr float kHandBackHeight = 4.0f;

}  // namespace

void HarvesterLoadingPoint::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagHarvester) return;
    if (harvesterAnimator) harvesterAnimator->Play("Loading");
    StartRoutine(HarvesterFn(), "HarvesterFn");
}

Routine HarvesterLoadingPoint::HarvesterFn() {
    GameController* gc = GameController::instance;
    farm::Show(gameObject().child(0), false);
    // Raised before the first wait, so the branches below see 1 for the first unloading and 2 for
    // the second.
    ++count;
    if (harvester) {
        farm::SnapTo(*harvester, harvesterLoadingPos);
        farm::Freeze(*harvester);
    }
    if (gc) farm::Show(gc->controlsUI, false);
    co_await WaitSeconds(1);

    if (count == 1) {
        farm::Show(seedParticles, true);
        farm::Show(seedsInTrolly, true);
        // The load grows to half height in 2 s, inside the 3 s that the particles pour; the second
        // unloading brings it to full height.
        if (seedsInTrolly)
            Tweens::Of(world()).LocalScale(seedsInTrolly->transform(), {1, 0.5f, 1}, 2);
        // Clears the half-full mark on the working part now that this grain is in the trolley.
        if (cc) cc->isHalfFilledHarvester = false;
        co_await WaitSeconds(3);
        farm::Show(seedParticles, false);
        if (harvesterAnimator) harvesterAnimator->Play("Unloading");
        co_await WaitSeconds(3);
        // The harvester stays frozen until the closing animation has had its 3 s, so it can't
        // drive off while still unloading.
        if (harvester) farm::Release(*harvester);
        if (LevelController::instance) ++LevelController::instance->currentObjective;
        if (gc) {
            gc->ShowObjective();
            farm::Show(gc->controlsUI, true);
        }
    } else if (count == 2) {
        farm::Show(seedParticles, true);
        if (seedsInTrolly) Tweens::Of(world()).LocalScale(seedsInTrolly->transform(), {1, 1, 1}, 2);
        co_await WaitSeconds(3);
        farm::Show(seedParticles, false);
        if (harvesterAnimator) harvesterAnimator->Play("Unloading");
        co_await WaitSeconds(3);
        HandBack();
    } else if (gc) {
        farm::Show(gc->controlsUI, true);
    }
}

void HarvesterLoadingPoint::HandBack() {
    GameController* gc = GameController::instance;
    if (gc) farm::Show(gc->fader, true);
    farm::Show(harvester, false);
    GameObject* tractor = farm::CurrentTractor();
    if (tractor) {
        // Undoes the parking done by TrollyPointTrigger: the tractor is released and drivable
        // again, and the trolley below gets its trailer part back before it is released.
        farm::Release(*tractor);
        farm::SetDriving(*tractor, true);
    }
    if (trolly) {
        if (auto* trailer = trolly->GetComponent<Trailer>()) trailer->SetEnabled(true);
        farm::Release(*trolly);
    }
    if (gc) {
        if (FollowCamera* cam = farm::Camera(*gc)) {
            cam->SetTarget(tractor);
            cam->SetDistance(kHandBackDistance);
            cam->SetHeight(kHandBackHeight);
        }
    }
    // The index moves on before ShowObjective is called, so the objective shown is the next one.
    if (LevelController::instance) ++LevelController::instance->currentObjective;
    if (gc) {
        gc->ShowObjective();
        if (gc->progressSlider) gc->progressSlider->gameObject().SetActive(false);
        farm::Show(finishPointObj, true);
        farm::Show(gc->arrowDir, true);
    }
    // Hiding this object ends the routine that is running this step, so it comes last.
    if (gc) farm::Show(gc->controlsUI, true);
    gameObject().SetActive(false);
}

}  // namespace furrow
