/*
 * Takes a skin from preview to ownership. A tap paints the showroom material; an owned skin is
 * also put on the gameplay material and stored as worn, while a locked one places itself in the
 * menu's ssRef so that the shared purchase button reaches it. Buying uses coins or falls back to
 * an advert, and both ways end in MarkOwned. Leaving the panel clears ssRef and repaints the
 * showroom from the gameplay material, so an unbought preview does not last.
 */
#include "game/menu/SkinSelection.h"

#include "game/flow/SaveKeys.h"
#include "game/menu/MenuController.h"
#include "game/menu/RewardedAdOffer.h"
#include "game/menu/VehicleStats.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/render/Material.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {
namespace {
constexpr const char* kPurchased = ShownText("PURCHASED");
}  // namespace

void SkinSelection::Paint(Material& material, const std::shared_ptr<Texture>& texture) {
    // A skin without a texture leaves the material as it was.
    if (!texture) return;
    // White keeps the material's earlier colour from tinting the texture.
    material.SetColor(Color::White());
    material.SetTexture(texture);
}

std::string SkinSelection::UnlockKey() const {
    return unlockKey.empty() ? keys::SkinUnlocked(tractorname, index) : unlockKey;
}

void SkinSelection::Awake() {
    isLocked = Prefs::GetInt(UnlockKey()) != 1;
    lockImage = gameObject().child(0);
    if (GameObject* second = gameObject().child(1)) statusTxt = second->GetComponent<Text>();
    if (auto* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { OnClickSkinScrollBtn(); }, "OnClickSkinScrollBtn");
}

void SkinSelection::Start() {
    MenuController* menu = MenuController::instance;
    // The Select button is shared by the skins, so only an entry that finds it without a listener
    // adds one. Which entry that is does not matter, because OnClickSelectBtn uses nothing of its
    // own skin.
    if (menu && menu->skinSelectionSelectBtn &&
        menu->skinSelectionSelectBtn->onClick.listenerCount() == 0)
        menu->skinSelectionSelectBtn->onClick.AddListener([this] { OnClickSelectBtn(); },
                                                          "OnClickSelectBtn");
    if (lockImage) lockImage->SetActive(isLocked);
    if (statusTxt) statusTxt->SetText(isLocked ? VehicleStats::PriceLabel(price) : kPurchased);
}

void SkinSelection::ApplyToGamePlay() {
    if (gamePlayMat) Paint(*gamePlayMat, vehicleTexture);
    PackTractorKeys::WearSkin(tractorIndex, index, UnlockKey());
}

// Brings the entry and the shared buttons in line with ownership. It saves nothing, so callers
// write the unlock key themselves.
void SkinSelection::MarkOwned() {
    MenuController* menu = MenuController::instance;
    if (menu && menu->skinSelectionPurchaseBtn)
        menu->skinSelectionPurchaseBtn->gameObject().SetActive(false);
    if (menu && menu->skinSelectionSelectBtn)
        menu->skinSelectionSelectBtn->gameObject().SetActive(true);
    if (lockImage) lockImage->SetActive(false);
    if (statusTxt) statusTxt->SetText(kPurchased);
    isLocked = false;
}

void SkinSelection::OnClickSkinScrollBtn() {
    MenuController* menu = MenuController::instance;
    if (skinSelectionMat) Paint(*skinSelectionMat, vehicleTexture);
    if (isLocked) {
        if (menu) {
            menu->ssRef = this;
            if (menu->skinSelectionPurchaseBtn)
                menu->skinSelectionPurchaseBtn->gameObject().SetActive(true);
            if (menu->skinSelectionSelectBtn)
                menu->skinSelectionSelectBtn->gameObject().SetActive(false);
        }
    } else {
        ApplyToGamePlay();
        if (menu && menu->skinSelectionPurchaseBtn)
            menu->skinSelectionPurchaseBtn->gameObject().SetActive(false);
        if (menu && menu->skinSelectionSelectBtn)
            menu->skinSelectionSelectBtn->gameObject().SetActive(true);
        Prefs::SetInt(keys::kTempSS, index);
    }
    MenuController::ClickSound();
}

void SkinSelection::OnClickPurchaseBtn() {
    // MarkOwned leaves ssRef pointing here, so another purchase call can still arrive; it must not
    // charge again.
    if (!isLocked) {
        MenuController::ClickSound();
        return;
    }
    const int32_t cash = Prefs::GetInt(keys::kCash);
    // A negative price never reaches the subtraction, where it would add coins: 100 cash at a
    // price of -50 would become 150. Cash equal to the price is enough and leaves 0.
    if (price < 0 || cash < price) {
        // Ask rather than OfferIfReady, so the player learns that the coins fall short even when
        // no advert is ready.
        RewardedAdOffer::Ask({"Not Enough Cash", "Not Enough Cash", "Yes", ShownText("Cancel"),
                              "You don't have enough cash to purchase this skin. Would you like "
                              "to watch an ad instead to unlock this skin?"},
                             [this] { StartRoutine(GiveReward(), "GiveReward"); });
    } else {
        {
            Prefs::Group purchase;  // paid and owned in one commit
            Prefs::SetInt(keys::kCash, cash - price);
            Prefs::SetInt(UnlockKey(), 1);
        }
        if (MenuController::instance) MenuController::instance->CoinsUpdate();
        MarkOwned();
    }
    MenuController::ClickSound();
}

Routine SkinSelection::GiveReward() {
    co_await EndOfFrame{};
    {
        Prefs::Group reward;  // the skin owned and worn together
        ApplyToGamePlay();
        Prefs::SetInt(UnlockKey(), 1);
    }
    RewardedAdOffer::Close();
    MarkOwned();
}

// Only leaves the panel: an owned skin was already put on and stored when it was tapped.
void SkinSelection::OnClickSelectBtn() {
    if (MenuController* menu = MenuController::instance) menu->LeaveSkinSelection();
    MenuController::ClickSound();
}

}  // namespace furrow
