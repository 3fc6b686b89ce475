#include "game/menu/VehicleStats.h"

#include <string>

#include "game/flow/SaveKeys.h"
#include "game/menu/MainMenuPopUp.h"
#include "game/menu/MenuController.h"
#include "platform/core/GameObject.h"
#include "platform/i18n/Phrase.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace furrow {

std::string VehicleStats::PriceLabel(int price) { return std::to_string(price) + "$"; }

void VehicleStats::Awake() {
    if (purchasedKey.empty()) purchasedKey = keys::VehiclePurchased(index);
    isLocked = Prefs::GetInt(purchasedKey) != 1;
    lockImage = gameObject().child(0);
    if (MenuController* menu = MenuController::instance; menu && menu->vehicleSelectionPurchaseBtn)
        if (GameObject* label = menu->vehicleSelectionPurchaseBtn->gameObject().child(1))
            priceText = label->GetComponent<Text>();
    if (auto* b = gameObject().GetComponent<Button>())
        b->onClick.AddListener([this] { OnClickVehicleBtn(); }, "OnClickVehicleBtn");
}

void VehicleStats::Start() {
    if (lockImage) lockImage->SetActive(isLocked);
    // Each entry sets the shared buttons; the browsed entry wins, so the garage opens
    // showing the right buttons for the tractor in view.
    MenuController* menu = MenuController::instance;
    if (menu && menu->vehicleSelectionIndex == index) ShowInGarage();
}

void VehicleStats::ShowInGarage() {
    MenuController* menu = MenuController::instance;
    if (!menu) return;
    if (priceText) priceText->SetText(PriceLabel(price));
    if (menu->vehicleSelectionPurchaseBtn)
        menu->vehicleSelectionPurchaseBtn->gameObject().SetActive(isLocked);
    if (menu->vehicleSelectionSelectBtn) {
        menu->vehicleSelectionSelectBtn->gameObject().SetActive(!isLocked);
        if (!isLocked) menu->vehicleSelectionSelectBtn->interactable = true;
    }
    // Play drives the selected tractor, so it is offered only while that one is in view: never
    // for a tractor still to be bought.
    if (menu->playBtnVehicleSelection)
        menu->playBtnVehicleSelection->gameObject().SetActive(
            !isLocked && Prefs::GetInt(keys::kSelectedTractor) == index);
    if (isLocked)
        menu->vhRef = this;
    else
        Prefs::SetInt(keys::kTempVS, index);
}

void VehicleStats::OnClickVehicleBtn() {
    MenuController* menu = MenuController::instance;
    menu->vehicleSelectionIndex = index;
    menu->BtnCheck();
    ShowInGarage();
    MenuController::ClickSound();
}

void VehicleStats::OnClickPurchaseBtn() {
    MenuController* menu = MenuController::instance;
    const int32_t cash = Prefs::GetInt(keys::kCash);
    // A negative price is a fault of the data; it would pay the player for buying.
    if (isLocked && price >= 0 && cash >= price) {
        {
            // Paid and owned in one commit: a crash never keeps the coins without the tractor.
            Prefs::Group purchase;
            Prefs::SetInt(keys::kCash, cash - price);
            Prefs::SetInt(purchasedKey.empty() ? keys::VehiclePurchased(index) : purchasedKey, 1);
            Prefs::SetInt(keys::kTempVS, index);
        }
        if (menu) menu->CoinsUpdate();
        if (menu && menu->vehicleSelectionPurchaseBtn)
            menu->vehicleSelectionPurchaseBtn->gameObject().SetActive(false);
        if (menu && menu->vehicleSelectionSelectBtn)
            menu->vehicleSelectionSelectBtn->gameObject().SetActive(true);
        if (lockImage) lockImage->SetActive(false);
        isLocked = false;
    } else if (isLocked && MainMenuPopUp::instance) {
        MainMenuPopUp::instance->SetPopUpDetails(
            "Not Enough Cash", "Not Enough Cash", "OK", ShownText("Cancel"),
            Phrase("You need {0} to buy this tractor. Play levels to earn coins.",
                   {PriceLabel(price)}));
    }
    MenuController::ClickSound();
}

}  // namespace furrow
