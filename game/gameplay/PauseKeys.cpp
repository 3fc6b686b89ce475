#include "game/gameplay/PauseKeys.h"

#include "game/gameplay/GameController.h"
#include "game/gameplay/PlayerPresses.h"
#include "game/settings/SettingsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {
namespace {
// A screen under a hidden parent counts as not shown, as does null.
bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

void PauseKeys::Update() {
    // Over the settings panel Escape goes back to the pause screen, and a key may be being bound.
    if (SettingsKeys::Busy(world().clock().frameCount())) return;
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
