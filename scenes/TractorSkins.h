#pragma once
// The tractors' paint skins (assets/menu/skins.json): per tractor 1..8 skins, each a price
// (0..10,000,000) and a pattern drawn in code from 1..3 colours. Skin 0 of each tractor is its
// plain paint.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace furrow {

class JsonField;
class Texture;
class World;

struct SkinLook {
    int price = 0;
    std::string pattern;              // solid, stripes, checker, blotches, band
    std::vector<std::string> colors;  // "#RRGGBB"
    /// A pack skin's own unlock key; empty for a shipped skin (see SkinUnlockKey).
    std::string unlockKey;
    /// A pack skin's pack and its id there; empty for a shipped skin.
    std::string pack, id;
};

struct TractorSkinSet {
    std::vector<SkinLook> skins;
};

std::filesystem::path DefaultSkinsFile();
bool LoadTractorSkins(const std::filesystem::path& file, std::vector<TractorSkinSet>& out,
                      std::string& error);
/// One skin record: price, pattern and colours.
SkinLook ReadSkinLook(const JsonField& record);
/// The shipped skins with those of every enabled pack after them (see PackContent).
bool LoadSkinsWithPacks(std::vector<TractorSkinSet>& out, std::string& error);
/// The saved-game key that says the skin is owned: "tractor0SkinUnlocked2" for a shipped skin,
/// the pack's key for a pack skin.
std::string SkinUnlockKey(int tractor, int skin, const SkinLook& look);

/// The skin's texture, made once and kept in the world's library as "Skin<tractor>_<skin>".
std::shared_ptr<Texture> SkinTexture(World& world, int tractor, int skin, const SkinLook& look);

/// The skin the garage shows for `tractor`, and so the one it drives with: the skin last applied
/// to it while that skin is still owned and still exists, else its first skin (its plain paint).
int GarageSkin(int tractor, const TractorSkinSet& set);
/// Paints the tractor's gameplay material with its garage skin.
void WearGarageSkin(World& world, int tractor, const TractorSkinSet& set);
/// The same with the shipped skins; false (and the reason in the log) when they cannot be read
/// or have no list for this tractor.
bool WearGarageSkin(World& world, int tractor);

/// Paints every tractor of `sets` with its garage skin (the paint a player chose survives a
/// restart).
void ApplyStoredSkins(World& world, const std::vector<TractorSkinSet>& sets);
/// The same with the shipped skins (errors go to the log).
void ApplyStoredSkins(World& world);

}  // namespace furrow
