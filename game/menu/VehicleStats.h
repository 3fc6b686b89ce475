#pragma once
#include <string>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;
class Text;

/// A tractor entry of the garage's scroll list: its price and ratings (scene data), its lock
/// while not owned, browsing it, and buying it with coins.
class VehicleStats : public Component {
  public:
    int price = 0;
    /// The tractor's place in the garage: the showroom spot and the gameplay tractor.
    int index = 0;
    /// The saved-game key that says it is owned (PackTractorKeys::Purchased).
    std::string purchasedKey;
    int power = 0;
    int handling = 0;
    int brake = 0;
    bool isLocked = true;
    /// The lock overlay: the entry's first child.
    GameObject* lockImage = nullptr;
    /// The price label on the shared Buy button's second child.
    Text* priceText = nullptr;

    void OnClickVehicleBtn();
    /// Buys this tractor when the coins cover its price; never takes "Cash" below 0.
    void OnClickPurchaseBtn();
    /// The garage with this tractor in view: a locked one shows its price and Buy (which buys
    /// it), never Select or Play; an owned one is the browsed tractor ("TempVS") with Select, and
    /// Play while it is the selected one.
    void ShowInGarage();

    void Awake() override;
    void Start() override;

    /// "1500$".
    static std::string PriceLabel(int price);
};

}  // namespace furrow
