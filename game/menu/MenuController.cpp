/*
 * Moves the player between the menu's panels and steers the camera over the showroom. No variable
 * records the current panel: handlers hide one panel and show the next, and OnClickBackBtn and
 * MoveCamera find out where the player is by asking which panel is open. A scene change goes
 * through the loading panel, which gets its scene name before it is shown.
 */
#include "game/menu/MenuController.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/flow/AccessOptions.h"
#include "game/flow/Loading.h"
#include "game/flow/SaveKeys.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/PacksPanel.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/calendar/DailyRewardCalendar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/store/Store.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {
/// Normalised linear interpolation of rotations, along the shorter way.
Quat Nlerp(const Quat& a, Quat b, float t) {
    // A quaternion and its negative are the same rotation, and a negative dot product means b is
    // on the far side, so it is flipped. For a = (0, 0, 0, 1) and b = (0, 0, 0, -1) the flip makes
    // them equal; without it t = 0.5 would give a zero quaternion with no direction to normalise.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t)
        .Normalized();
}
}  // namespace

bool MenuController::IsOpen(const GameObject* panel) { return panel && panel->activeInHierarchy(); }

void MenuController::ClickSound() {
    if (MainMenuPopUp::HasLive()) MainMenuPopUp::instance->BtnClickSound();
}

void MenuController::Awake() {
    instance = this;
    StoreCreationDefaults();
}

// Runs at each creation of the menu, not just the first: the unlocks are written as 1 again and
// kTempVS goes back to 0. The skin loop covers the shipped tractors, not those a pack adds.
void MenuController::StoreCreationDefaults() {
    Prefs::Group defaults;
    for (const char* mode : {keys::kFarming, keys::kTransport, keys::kCheckpoint, keys::kFreeMode})
        Prefs::SetInt(keys::ModeUnlocked(mode), 1);
    Prefs::SetInt(keys::VehiclePurchased(0), 1);
    Prefs::SetInt(keys::kTempVS, 0);
    for (int tractor = 0; tractor < kTractorCount; ++tractor)
        Prefs::SetInt(keys::SkinUnlocked(keys::TractorName(tractor), 0), 1);
}

void MenuController::OnEnable() {
    // An id of -1 means no handler is registered, so a repeated enable can't add a second one.
    // OnDisable removes it because the handler calls into this object.
    if (calendar && claimHandler_ < 0)
        claimHandler_ =
            calendar->AddClaimHandler([this](int day) { OnClaimPrizeDailyRewards(day); });
}

void MenuController::OnDisable() {
    if (calendar && claimHandler_ >= 0) calendar->RemoveClaimHandler(claimHandler_);
    claimHandler_ = -1;
}

void MenuController::Start() {
    if (AdsManager::Instance) AdsManager::Instance->MainMenuBanner(true);
    if (mainMenuPanel) mainMenuPanel->SetActive(true);
    StartRoutine(ChangeVehicle(), "ChangeVehicle");
    CoinsUpdate();
}

void MenuController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuController::CoinsUpdate() {
    if (coinsText) coinsText->SetText(std::to_string(Prefs::GetInt(keys::kCash)));
}

Routine MenuController::ChangeVehicle() {
    for (;;) {
        co_await WaitSeconds{kTourSeconds};
        // Only the number changes here; MoveCamera does the moving. With 5 spots index 4 wraps to
        // 0, and an empty list stays at 0. The loop doesn't look at the panels, so the tour counts
        // on while another one is open.
        vehicleIndex = vehicleIndex + 1 >= int(vehiclePositions.size()) ? 0 : vehicleIndex + 1;
    }
}

void MenuController::Update() { MoveCamera(); }

void MenuController::MoveCamera() {
    if (!cameraMain) return;
    int spot = -1;
    if (IsOpen(mainMenuPanel))
        spot = vehicleIndex;
    else if (IsOpen(vehicleSelectionPanel) || IsOpen(skinSelectionPanel))
        spot = vehicleSelectionIndex;
    // With none of these panels open the spot stays -1 and the camera rests where it is. The same
    // happens for a tractor index beyond the list of spots.
    if (spot < 0 || spot >= int(vehiclePositions.size()) || !vehiclePositions[size_t(spot)]) return;
    const Transform& target = vehiclePositions[size_t(spot)]->transform();
    Transform& cam = cameraMain->transform();
    // Reduced motion: the tour cuts from spot to spot instead of gliding.
    const float t = AccessOptions::ReducedMotion()
                        ? 1.0f
                        : std::clamp(lerpTime * world().clock().deltaTime(), 0.0f, 1.0f);
    // Each frame covers a share of the distance left, so the camera slows as it arrives: lerpTime
    // 2 and a frame of 0.02 s give t = 0.04. The upper clamp stops a very long frame from
    // overshooting the spot.
    cam.SetPose(Lerp(cam.position(), target.position(), t),
                Nlerp(cam.rotation(), target.rotation(), t));
}

void MenuController::StartGamePlay() {
    if (AdsManager::Instance) AdsManager::Instance->Show_Ad_Inter(nullptr, false);
    if (!loadingPanel) return;
    if (auto* loading = loadingPanel->GetComponent<Loading>()) loading->sceneName = "GamePlay";
    loadingPanel->SetActive(true);
}

void MenuController::OnClickPlayBtn() {
    // Until a first game has stored this value, Play skips the selection panels and starts level 0
    // in farming mode with tractor 0.
    if (Prefs::GetString(keys::kFirstTimePlayed) == keys::kFirstTimeValue) {
        mainMenuPanel->SetActive(false);
        weatherSelectionPanel->SetActive(true);
    } else {
        {
            Prefs::Group firstGame;  // the first game's choices, one commit
            Prefs::SetString(keys::kSelectedWeather, keys::kSunny);
            Prefs::SetString(keys::kSelectedMode, keys::kFarming);
            Prefs::SetInt(keys::kTempVS, 0);
            PackTractorKeys::Select(0);
            Prefs::SetInt(keys::LevelUnlocked(Prefs::GetString(keys::kSelectedMode), 0), 1);
            Prefs::SetInt(keys::kSelectedLevel, 0);
            Prefs::SetString(keys::kFirstTimePlayed, keys::kFirstTimeValue);
            Prefs::SetInt(keys::kTempSS, 0);
        }
        // The group's block has closed, so the choices are committed before the loading starts.
        StartGamePlay();
    }
    ClickSound();
}

void MenuController::OnClickWeatherBtn(const std::string& weatherName) {
    Prefs::SetString(keys::kSelectedWeather, weatherName);
    modeSelectionPanel->SetActive(true);
    weatherSelectionPanel->SetActive(false);
    ClickSound();
}

void MenuController::OnClickSettingsBtn() {
    mainMenuPanel->SetActive(false);
    settingsPanel->SetActive(true);
    ClickSound();
}

void MenuController::OnClickPacksBtn() {
    if (!packsPanel) return;
    mainMenuPanel->SetActive(false);
    packsPanel->SetActive(true);
    ClickSound();
}

void MenuController::OnClickPrivacyBtn() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->PrivcyPolicy();
    ClickSound();
}

void MenuController::OnClickRateUsBtn() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->Rateus();
    ClickSound();
}

void MenuController::OnClickMoreGamesBtn() {
    if (MainMenuPopUp::instance) MainMenuPopUp::instance->MoreGames();
    ClickSound();
}

void MenuController::OnClickDailyRewardBtn() {
    if (dailyRewardPanel) dailyRewardPanel->SetActive(true);
    ClickSound();
}

void MenuController::OnClickBackBtn() {
    auto swap = [](GameObject* from, GameObject* to) {
        // `from` needs no null check, since each caller has just seen it open with IsOpen.
        from->SetActive(false);
        if (to) to->SetActive(true);
    };
    if (IsOpen(dailyRewardPanel)) {
        // The calendar lies over the main panel: Back closes it first.
        dailyRewardPanel->SetActive(false);
    } else if (IsOpen(mainMenuPanel)) {
        // The exit action holds the world and not this controller, because the popup keeping it
        // survives scene loads and may outlive the menu.
        World& menuWorld = world();
        if (MainMenuPopUp::instance)
            MainMenuPopUp::instance->Exit([&menuWorld] { Device::Quit(menuWorld); });
    } else if (IsOpen(weatherSelectionPanel)) {
        swap(weatherSelectionPanel, mainMenuPanel);
    } else if (IsOpen(modeSelectionPanel)) {
        swap(modeSelectionPanel, weatherSelectionPanel);
    } else if (IsOpen(levelSelectionPanel)) {
        swap(levelSelectionPanel, modeSelectionPanel);
    } else if (IsOpen(vehicleSelectionPanel)) {
        const bool freeMode = Prefs::GetString(keys::kSelectedMode) == keys::kFreeMode;
        swap(vehicleSelectionPanel, freeMode ? modeSelectionPanel : levelSelectionPanel);
    } else if (IsOpen(settingsPanel)) {
        swap(settingsPanel, mainMenuPanel);
    } else if (IsOpen(packsPanel)) {
        // The menu is built again with the packs as they are now set.
        const PacksPanel* packs = packsPanel->GetComponent<PacksPanel>();
        Loading* loading = loadingPanel ? loadingPanel->GetComponent<Loading>() : nullptr;
        // A reload needs all three; in any other case Back just returns to the main panel, so it
        // works without a Loading component too.
        if (packs && packs->changed() && loading) {
            loading->sceneName = "MainMenu";
            loadingPanel->SetActive(true);
        } else {
            swap(packsPanel, mainMenuPanel);
        }
    } else if (IsOpen(skinSelectionPanel)) {
        LeaveSkinSelection();
    }
    ClickSound();
}

}  // namespace furrow
