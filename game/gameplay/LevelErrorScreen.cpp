/*
 * Goes home from the error screen by giving the loading screen its target scene and then showing
 * it.
 */
#include "game/gameplay/LevelErrorScreen.h"

#include "game/flow/Loading.h"
#include "game/menu/MainMenuPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace furrow {

void LevelErrorScreen::OnClickHomeBtn() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->BtnClickSound();
    world().clock().SetTimeScale(1);
    Loading* loading = loadingPanel ? loadingPanel->GetComponent<Loading>() : nullptr;
    if (!loading) return;
    // The scene name is in place before the panel activates.
    loading->sceneName = "MainMenu";
    loadingPanel->SetActive(true);
}

}  // namespace furrow
