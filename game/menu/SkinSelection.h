#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class GameObject;
class Material;
class Text;
class Texture;

/// A skin entry of the skin panel: previews its paint on the showroom tractor, puts an owned
/// skin on the gameplay tractor too, and is bought with coins or, when they fall short, for a
/// rewarded advert.
class SkinSelection : public Component {
  public:
    int price = 0;
    /// The skin within its tractor, from 0.
    int index = 0;
    /// Key prefix of the tractor: "tractor" + its index.
    std::string tractorname;
    /// A pack skin's own saved-game key; empty: tractorname + "SkinUnlocked" + index.
    std::string unlockKey;
    std::string UnlockKey() const;
    /// The tractor the skin belongs to, in the garage's order (see PackTractorKeys::WearSkin).
    int tractorIndex = 0;
    std::shared_ptr<Texture> vehicleTexture;
    /// The showroom tractor's material (the preview).
    std::shared_ptr<Material> skinSelectionMat;
    /// The material the gameplay scene's tractor uses.
    std::shared_ptr<Material> gamePlayMat;
    bool isLocked = true;
    /// The lock overlay: the entry's first child.
    GameObject* lockImage = nullptr;
    /// The label on the entry's second child: the price, or "PURCHASED".
    Text* statusTxt = nullptr;

    void OnClickSkinScrollBtn();
    void OnClickPurchaseBtn();
    Routine GiveReward();
    /// The skin panel's Select: back to the garage.
    void OnClickSelectBtn();

    /// Paints `material` with `texture` (the skin carries the whole paint).
    static void Paint(Material& material, const std::shared_ptr<Texture>& texture);

    void Awake() override;
    void Start() override;

  private:
    void ApplyToGamePlay();
    void MarkOwned();
};

}  // namespace furrow
