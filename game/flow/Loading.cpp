/*
 * Loads the target scene in the background behind a bar that runs on its own timer. Enabling the
 * object starts the routine, which polls once a frame and lets the new scene in when both the load
 * and the bar are ready.
 */
#include "game/flow/Loading.h"

#include "game/ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Slider.h"

namespace furrow {

void Loading::OnEnable() {
    // Cleared so that a second showing waits for its bar again.
    isDelay_Com = false;
    StartRoutine(LoadRoutine(), "LoadRoutine");
}

Routine Loading::LoadRoutine() {
    if (panel) panel->SetActive(true);
    if (AdsManager::Instance) AdsManager::Instance->Show_BannerAd_Medium(AdPosition::BottomLeft);
    operation_ = world().scenes().LoadSceneAsync(sceneName);
    if (!operation_) {
        Log::Error("loading screen: no scene named '" + sceneName + "'");
        co_return;
    }
    if (loadingSlider)
        Tweens::Of(world()).SliderValue(*loadingSlider, 1, kFillSeconds, Ease::Linear,
                                        [this] { isDelay_Com = true; });
    else
        isDelay_Com = true;  // no bar to wait for
    for (;;) {
        const float p = operation_->progress();
        if (p > 1) co_return;
        // Holds the scene back until the bar is done: a load that reaches 0.9 after 2 s still
        // waits for the 5 s fill.
        if (p < 0.9f) operation_->allowSceneActivation = false;
        if (p >= 0.9f && isDelay_Com) {
            Log::Debug("True");
            if (AdsManager::Instance) AdsManager::Instance->Hide_BannerAd_Medium();
            operation_->allowSceneActivation = true;
        }
        co_await NextFrame{};
    }
}

}  // namespace furrow
