#include "game/ads/InterAd_Calling.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace furrow {

void InterAd_Calling::OpenFake_Loading() {
    if (Loading) Loading->SetActive(true);
    StartRoutine(ShowInt(), "ShowInt");
}

Routine InterAd_Calling::ShowInt() {
    Log::Debug("ShowInt");
    Clock& clock = world().clock();
    clock.SetTimeScale(0);
    const int64_t heldAt = clock.timeScaleSets();
    co_await WaitRealSeconds{kPreRollSeconds};
    // The game may have set the scale itself meanwhile (Pause just after asking for the advert,
    // or Home, Restart, Resume): its word stands. Only a hold nobody touched is let go.
    if (clock.timeScaleSets() == heldAt) clock.SetTimeScale(1);
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitialAd();
    // Real time: the game is held while the advert is on screen (and may be paused anyway), yet
    // the hand-over must not wait for the advert to close.
    co_await WaitRealSeconds{kAfterShowSeconds};
    ShowNextScreen();
}

void InterAd_Calling::ShowNextScreen() {
    if (IsFakeLoading) {
        Fake_Load();
    } else if (Notify) {
        // Taken out before the call: the callback runs once even when two pre-rolls overlap,
        // and a request made from inside it keeps its own callback.
        LoadingComplete notify = std::move(Notify);
        Notify = nullptr;
        notify();
    }
    if (Loading) Loading->SetActive(false);
}

void InterAd_Calling::Fake_Load() {
    if (FakeLoading) FakeLoading->SetActive(true);
    if (AdsManager::Instance) {
        AdsManager::Instance->Show_BannerAd_Medium(AdPosition::BottomLeft);
        AdsManager::Instance->Hide_BannerAd1();
    }
}

}  // namespace furrow
