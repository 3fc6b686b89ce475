/*
 * Reads the saved weather choice once at start and applies it to the skybox and two child effects.
 * Awake fetches the children first, since Start switches them.
 */
#include "game/gameplay/WeatherController.h"

#include "game/flow/SaveKeys.h"
#include "game/gameplay/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Store.h"

namespace furrow {

void WeatherController::Awake() {
    rainParticle = gameObject().child(0);
    snowParticle = gameObject().child(1);
}

void WeatherController::Start() {
    Weather = Prefs::GetString(keys::kSelectedWeather);
    // Sky 2 without effects is the fallback for any other text.
    size_t sky = 2;
    bool rain = false, snow = false;
    if (Weather == keys::kRainy) {
        sky = 0;
        rain = true;
    } else if (Weather == keys::kSnow) {
        sky = 1;
        snow = true;
    }
    GameController* gc = GameController::instance;
    // A skybox list that is too short leaves the sky unchanged.
    if (gc && sky < gc->skybox.size()) RenderSettings::Of(world()).SetSkybox(gc->skybox[sky]);
    // Both are set every time, so an effect left on in the scene is switched off.
    if (rainParticle) rainParticle->SetActive(rain);
    if (snowParticle) snowParticle->SetActive(snow);
}

}  // namespace furrow
