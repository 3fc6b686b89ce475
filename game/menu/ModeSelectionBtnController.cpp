/*
 * Runs one mode button: Awake reads the stored unlock flag, Start shows the lock from it, and a
 * tap either enters the mode or offers an advert. Free mode goes straight to the garage, other
 * modes to the level list. When the advert pays out, GiveReward stores the flag and unlocks the
 * button in place; entering the mode takes another tap.
 */
#include "game/menu/ModeSelectionBtnController.h"

#include "game/flow/SaveKeys.h"
#include "game/menu/MenuAnimations.h"
#include "game/menu/MenuController.h"
#include "game/menu/RewardedAdOffer.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"

namespace furrow {

void ModeSelectionBtnController::Awake() {
    isLocked = Prefs::GetInt(keys::ModeUnlocked(modeName)) != 1;
    lockImage = gameObject().child(0);
    if (auto* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { OnClickModeBtn(); }, "OnClickModeBtn");
}

void ModeSelectionBtnController::Start() {
    if (lockImage) lockImage->SetActive(isLocked);
}

void ModeSelectionBtnController::OnClickModeBtn() {
    MenuController* menu = MenuController::instance;
    if (!isLocked) {
        // Stored before anything opens, since the level list reads the mode back from Prefs.
        Prefs::SetString(keys::kSelectedMode, modeName);
        if (Prefs::GetString(keys::kSelectedMode) != keys::kFreeMode) {
            menu->OpenLevelSelection();
            menu->modeSelectionPanel->SetActive(false);
            // Must follow OpenLevelSelection, which refreshes each level button's isLocked for
            // this mode; run earlier, the badge would be placed from the previous mode's locks.
            menu->CheckLastUnlockedLevel();
        } else {
            menu->modeSelectionPanel->SetActive(false);
            menu->OpenGarage(nullptr);
        }
    } else {
        RewardedAdOffer::OfferIfReady(
            {"Mode Unlock", "Watch AD", "Yes", "No",
             ShownText("Would you like to unlock this mode by watching an AD?")},
            [this] { StartRoutine(GiveReward(), "GiveReward"); });
    }
    MenuController::ClickSound();
}

Routine ModeSelectionBtnController::GiveReward() {
    co_await EndOfFrame{};
    Prefs::SetInt(keys::ModeUnlocked(modeName), 1);
    if (lockImage) lockImage->SetActive(false);
    isLocked = false;
    menu::anim::Switch(gameObject(), 0, true);
    RewardedAdOffer::Close();
}

void ModeSelectionBtnController::AnimateBtn() {
    if (isLocked) {
        menu::anim::Switch(gameObject(), 0, false);
        transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    } else {
        menu::anim::Switch(gameObject(), 1, true);
    }
}

}  // namespace furrow
