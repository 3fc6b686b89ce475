/*
 * Builds the objects behind adverts and analytics, along with a plain title screen. The settings
 * are loaded first and applied to the adverts manager, which is then given the loading overlay and
 * the "no video" popup it works with. These screens are children of the manager's object and so
 * belong to its canvas, while the title has a canvas of its own. The overlay panels and the popup
 * are built in full and then hidden, ready to be switched on.
 */
#include "scenes/ServicesScene.h"

#include <string>

#include "game/ads/AdsConfig.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/ads/FullScreenAdPause.h"
#include "game/ads/InterAd_Calling.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "scenes/UiPalette.h"

namespace furrow {
namespace {

GameObject* FullScreenPanel(World& world, const std::string& name, GameObject* parent,
                            const std::string& caption) {
    GameObject* panel = world.CreateObject(name, parent);
    // Opaque: what lies under it (the loading screen's own caption) does not show through.
    panel->AddComponent<Panel>()->color = Color(0, 0, 0, 1);
    GameObject* text = world.CreateObject(name + "Text", panel);
    text->AddComponent<Text>(caption)->fontSize = 56;
    return panel;
}

GameObject* RewardNotAvailablePopUp(World& world, GameObject* parent) {
    GameObject* popup = world.CreateObject("rewardNotAvailablePopUp", parent);
    popup->AddComponent<Panel>()->color = Color(0, 0, 0, 0.6f);
    GameObject* box = world.CreateObject("Box", popup);
    box->AddComponent<Panel>()->color = ui::kPaper;
    auto* boxRect = box->AddComponent<UiRect>();
    boxRect->sizeDelta = {900, 460};
    GameObject* message = world.CreateObject("MessageText", box);
    auto* text =
        message->AddComponent<Text>("No video is available right now. Please try again later.");
    text->color = ui::kInk;
    auto* messageRect = message->AddComponent<UiRect>();
    messageRect->anchoredPosition = {0, -60};
    messageRect->sizeDelta = {800, 220};
    GameObject* ok = world.CreateObject("OkBtn", box);
    auto* button = ok->AddComponent<Button>();
    button->color = ui::kConfirm;
    auto* okRect = ok->AddComponent<UiRect>();
    okRect->anchoredPosition = {0, 140};
    okRect->sizeDelta = {320, 110};
    world.CreateObject("OkBtnText", ok)->AddComponent<Text>("OK");
    // OK hides the popup and does not destroy it, so the manager's pointer to it stays good and
    // the same popup can be shown again.
    button->onClick.AddListener([popup] { popup->SetActive(false); }, "OnClickOkBtn");
    popup->SetActive(false);
    return popup;
}

}  // namespace

void BuildServicesScene(World& world) {
    AdsConfig config;
    std::string error;
    if (!LoadAdsConfig(DefaultAdsConfigFile(), config, error))
        Log::Error(error + "; adverts stay off");  // empty units: every load fails at once

    GameObject* root = world.CreateObject("AdsManager");
    root->AddComponent<Canvas>()->sortOrder = 1000;  // over every scene's own screens
    auto* manager = root->AddComponent<AdsManager>();
    // Runs even when loading failed; `config` is then applied as it stands after the failed load.
    config.ApplyTo(*manager);
    root->AddComponent<FullScreenAdPause>();

    // Kept under `root` so that the loading panels share its sort order of 1000.
    GameObject* overlay = world.CreateObject("InterAd_Calling", root);
    auto* calling = overlay->AddComponent<InterAd_Calling>();
    calling->Loading = FullScreenPanel(world, "Loading", overlay, "Loading ad...");
    calling->FakeLoading = FullScreenPanel(world, "FakeLoading", overlay, "Loading...");
    // Both panels are created active, so without these calls they would cover the title from the
    // start.
    calling->Loading->SetActive(false);
    calling->FakeLoading->SetActive(false);
    // The manager holds plain pointers to the overlay's component and to the popup, so both must
    // exist before they are assigned here.
    manager->Fake_load = calling;
    manager->rewardNotAvailablePopUp = RewardNotAvailablePopUp(world, root);

    GameObject* analytics = world.CreateObject("AnalyticsEvents");
    analytics->AddComponent<AnalyticsEvents>();

    GameObject* splash = world.CreateObject("ServicesCanvas");
    splash->AddComponent<Canvas>();
    GameObject* backdrop = world.CreateObject("Backdrop", splash);
    backdrop->AddComponent<Panel>()->color = ui::kBackdrop;
    world.CreateObject("TitleText", backdrop)->AddComponent<Text>("Furrow")->fontSize = 120;
}

}  // namespace furrow
