/*
 * Ties scene names to the functions that build them; the order of the calls gives the scene
 * numbers, so inserting one earlier renumbers those after it.
 */
#include "scenes/BuildList.h"

#include "platform/core/World.h"
#include "scenes/ConsentScene.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ServicesScene.h"

namespace furrow {

void RegisterScenes(World& world) {
    auto& scenes = world.scenes();
    scenes.Register("Consent", BuildConsentScene);
    scenes.Register("Services", BuildServicesScene);
    scenes.Register("MainMenu", BuildMainMenuScene);
    // The lambda makes this a call with the world alone.
    scenes.Register("GamePlay", [](World& w) { BuildGamePlayScene(w); });
}

}  // namespace furrow
