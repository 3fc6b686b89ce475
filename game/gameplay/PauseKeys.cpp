/*
 * Turns a pause key press into a call of the controller's resume or pause button handler,
 * depending on which screen is showing.
 */
#include "game/gameplay/PauseKeys.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerPresses.h"
#include "platform/core/GameObject.h"

namespace furrow {
namespace {
// A screen under a hidden parent counts as not shown, as does null.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void PauseKeys::Update() {
    if (!PlayerPresses::PauseWentDown()) return;
    GameController* gc = GameController::instance;
    if (!gc) return;
    if (Shown(gc->pauseScreen)) {
        gc->OnClickResumeBtn();
        return;
    }
    if (Shown(gc->gameCompleteScreen) || Shown(gc->gameFailScreen) || Shown(gc->loadingPanel))
        return;
    gc->OnClickPauseBtn();
}

}  // namespace furrow
