/*
 * Ties one level button to the saved lock of its level in the selected mode. Awake and ReadLock
 * copy that lock from the store into isLocked, so the mode has to be stored before either runs,
 * and ReadLock must run again when the mode changes. A click then looks at isLocked alone: an
 * unlocked level is stored and leads to the garage, a locked one leads to an advert offer whose
 * reward starts GiveReward.
 */
#include "game/menu/LevelSelectionBtnController.h"

#include "game/flow/SaveKeys.h"
#include "game/menu/MenuAnimations.h"
#include "game/menu/MenuController.h"
#include "game/menu/RewardedAdOffer.h"
#include "game/packs/PackLevelKeys.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"

namespace furrow {

void LevelSelectionBtnController::Awake() {
    lockImage = gameObject().child(0);
    if (auto* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { OnClickLevelBtn(); }, "OnClickLevelBtn");
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    Prefs::SetInt(keys::LevelUnlocked(mode, 0), 1);
    const std::string key = PackLevelKeys::Unlocked(mode, levelIndex);
    // A level that opens unlocked gets its 1 saved here, so the read that follows can judge by the
    // key alone; the write is skipped when the 1 is already there.
    if (PackLevelKeys::OpensUnlocked(mode, levelIndex) && Prefs::GetInt(key) != 1)
        Prefs::SetInt(key, 1);
    isLocked = Prefs::GetInt(key) != 1;
}

void LevelSelectionBtnController::Start() {
    if (lockImage) lockImage->SetActive(isLocked);
    if (isLocked) menu::anim::Switch(gameObject(), 0, false);
}

void LevelSelectionBtnController::ReadLock() {
    const std::string mode = Prefs::GetString(keys::kSelectedMode);
    Prefs::SetInt(keys::LevelUnlocked(mode, 0), 1);
    const std::string key = PackLevelKeys::Unlocked(mode, levelIndex);
    if (PackLevelKeys::OpensUnlocked(mode, levelIndex) && Prefs::GetInt(key) != 1)
        Prefs::SetInt(key, 1);
    isLocked = Prefs::GetInt(key) != 1;
    if (lockImage) lockImage->SetActive(isLocked);
    if (isLocked) menu::anim::Switch(gameObject(), 0, false);
}

void LevelSelectionBtnController::OnClickLevelBtn() {
    MenuController* menu = MenuController::instance;
    if (!isLocked) {
        Prefs::SetInt(keys::kSelectedLevel, levelIndex);
        menu->levelSelectionPanel->SetActive(false);
        menu->OpenGarage(nullptr);
    } else {
        RewardedAdOffer::OfferIfReady(
            {"Level Unlock", "Watch AD", "Yes", "No",
             ShownText("Would you like to unlock this level by watching an AD?")},
            [this] { StartRoutine(GiveReward(), "GiveReward"); });
    }
    MenuController::ClickSound();
}

Routine LevelSelectionBtnController::GiveReward() {
    co_await EndOfFrame{};
    // The key is built from the mode stored at this moment, after the wait. Clearing isLocked
    // below lets the next click open the garage without another ReadLock.
    Prefs::SetInt(PackLevelKeys::Unlocked(Prefs::GetString(keys::kSelectedMode), levelIndex), 1);
    if (lockImage) lockImage->SetActive(false);
    isLocked = false;
    if (MenuController* menu = MenuController::instance) {
        menu->ClearList();
        menu->CheckLastUnlockedLevel();
    }
    RewardedAdOffer::Close();
}

}  // namespace furrow
