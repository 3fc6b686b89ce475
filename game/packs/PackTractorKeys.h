#pragma once
// The saved-game keys of the garage's tractors. Shipped tractors keep theirs ("VehiclePurchased2",
// "SelectedTractor" 2); a pack tractor is owned under a key that carries its pack and id
// ("pack.example.VehiclePurchased.baron"), and its selection is stored by pack and id as well
// ("SelectedPackTractor" "example/baron"), so turning packs on and off, which moves the tractors
// after the shipped ones, never hands the player another tractor than the one chosen. The skin a
// pack tractor wears is kept under its pack and id too, and names the skin by the skin's own key.
#include <string>
#include <vector>

namespace furrow {

/// Where a tractor of the garage comes from; both empty for a shipped tractor.
struct TractorOrigin {
    std::string pack, id;
};

class PackTractorKeys {
  public:
    /// The garage's tractors from now on, in order (the scene that reads the packs sets them).
    static void Use(std::vector<TractorOrigin> tractors);
    /// Shipped tractors only.
    static void Clear();
    /// The key that says tractor `index` is owned.
    static std::string Purchased(int index);
    /// The key of a pack tractor's purchase.
    static std::string PackPurchased(const std::string& pack, const std::string& id);
    /// The key of the skin a pack tractor wears: "pack.example.AppliedSkin.baron".
    static std::string PackAppliedSkin(const std::string& pack, const std::string& id);
    /// Remembers that tractor `index` wears skin `skin` of its list, whose unlock key is
    /// `skinKey`: a shipped tractor by the skin's place ("tractor2AppliedSkin" 3), a pack tractor
    /// by the skin's key, since its list changes as the packs that add skins to it come and go.
    static void WearSkin(int index, int skin, const std::string& skinKey);
    /// The place in `skinKeys` (the unlock keys of tractor `index`'s skins, in order) of the
    /// skin it was last given; -1 when none is remembered or that skin is not in the list.
    static int WornSkin(int index, const std::vector<std::string>& skinKeys);
    /// Chooses tractor `index` for play, in one write.
    static void Select(int index);
    /// "SelectedTractor" made to name the chosen tractor in the list in use: a pack tractor is
    /// found by pack and id where it stands now; one whose pack is off leaves the shipped first
    /// tractor in its place (and is chosen again once its pack is back).
    static void Settle();
};

}  // namespace furrow
