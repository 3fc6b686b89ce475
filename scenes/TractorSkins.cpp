/*
 * Reads the tractors' paint skins, works out which one each tractor wears and paints its material
 * with a texture drawn from the skin's pattern and colours. Skins come either from a single file
 * or, for the garage functions, from PackContentLoader, and a skin is addressed by tractor index
 * and position in that tractor's list. GarageSkin turns saved preferences into such a position,
 * SkinTexture makes or finds the texture, and WearGarageSkin joins the two.
 */
#include "scenes/TractorSkins.h"

#include "game/flow/SaveKeys.h"
#include "game/menu/SkinSelection.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Texture.h"
#include "platform/store/Store.h"
#include "scenes/GamePlayTractors.h"
#include "scenes/PackContent.h"
#include "scenes/models/ModelData.h"

namespace furrow {
namespace {

// Limits the list in a single file; skins that packs add after it are not counted here.
constexpr size_t kMaxSkins = 8;
constexpr int kTextureSize = 64;

Color Hex(const std::string& hex) { return ModelData::ColorOf(hex); }

}  // namespace

std::filesystem::path DefaultSkinsFile() { return ContentFolder::File("menu/skins.json"); }

// Leaves unlockKey, pack and id empty, so the result counts as a shipped skin until the caller
// fills them in.
SkinLook ReadSkinLook(const JsonField& s) {
    SkinLook look;
    look.price = s.Int("price", 0, 10'000'000);
    look.pattern = s.Choice("pattern", {"solid", "stripes", "checker", "blotches", "band"});
    const JsonField colors = s.List("colors", 1, 3, "colour");
    for (size_t c = 0; c < colors.size(); ++c) look.colors.push_back(colors.Item(c).Color());
    return look;
}

// All or nothing: the sets gather in a local list and move to out only after the last record has
// been read. On a ContentError out keeps its old content and error gets the message.
bool LoadTractorSkins(const std::filesystem::path& file, std::vector<TractorSkinSet>& out,
                      std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField doc(root, file.filename().string());
        const JsonField tractors = doc.List("tractors", 1, 16, "tractor");
        std::vector<TractorSkinSet> sets;
        for (size_t t = 0; t < tractors.size(); ++t) {
            const JsonField skins = tractors.Item(t).List("skins", 1, kMaxSkins, "skin");
            TractorSkinSet set;
            for (size_t i = 0; i < skins.size(); ++i)
                set.skins.push_back(ReadSkinLook(skins.Item(i)));
            sets.push_back(std::move(set));
        }
        out = std::move(sets);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool LoadSkinsWithPacks(std::vector<TractorSkinSet>& out, std::string& error) {
    PackContent content = PackContentLoader::Load();
    // Any skins error fails the whole load and leaves out untouched, even if some skins were read.
    if (!content.skinsError.empty()) {
        error = content.skinsError;
        return false;
    }
    out = std::move(content.skins);
    return true;
}

std::shared_ptr<Texture> SkinTexture(World& world, int tractor, int skin, const SkinLook& look) {
    auto& library = MaterialLibrary::Of(world);
    // A pack skin is named by its key: the same index may be another pack's skin later.
    const std::string name = "Skin" + std::to_string(tractor) + "_" +
                             (look.unlockKey.empty() ? std::to_string(skin) : look.unlockKey);
    // The name alone decides a match, so a look changed under the same name still gets the texture
    // made first.
    if (auto existing = library.FindTexture(name)) return existing;
    // An index past the end takes the last colour: a band with two colours uses the second for
    // color(2) as well. The list must hold at least one colour, which ReadSkinLook demands.
    auto color = [&look](size_t i) {
        return Hex(look.colors[std::min(i, look.colors.size() - 1)]);
    };
    // Blotches take their seed from the indices, so tractor 2 with skin 3 gets 2 * 31 + 3 = 65
    // each time. A pattern not named below is drawn solid.
    std::shared_ptr<Texture> tex;
    if (look.pattern == "stripes")
        tex = Texture::Stripes(name, kTextureSize, color(0), color(1), 8, true);
    else if (look.pattern == "checker")
        tex = Texture::Checker(name, kTextureSize, color(0), color(1), 4);
    else if (look.pattern == "blotches")
        tex = Texture::Blotches(name, kTextureSize, color(0), color(1),
                                uint32_t(tractor * 31 + skin));
    else if (look.pattern == "band")
        tex = Texture::Band(name, kTextureSize, color(0), color(1), color(2));
    else
        tex = Texture::Solid(name, color(0));
    library.AddTexture(tex);
    return tex;
}

std::string SkinUnlockKey(int tractor, int skin, const SkinLook& look) {
    return look.unlockKey.empty() ? keys::SkinUnlocked(keys::TractorName(tractor), skin)
                                  : look.unlockKey;
}

// Falls back to skin 0 when there is no store, no worn skin or the worn one is no longer owned.
int GarageSkin(int tractor, const TractorSkinSet& set) {
    if (!Prefs::store()) return 0;
    std::vector<std::string> unlockKeys;
    for (size_t i = 0; i < set.skins.size(); ++i)
        unlockKeys.push_back(SkinUnlockKey(tractor, int(i), set.skins[i]));
    // The keys are listed in skin order, so the position returned here serves as the skin's index.
    // If it is 2, the third key must read 1 in the preferences, or the tractor gets skin 0.
    const int skin = PackTractorKeys::WornSkin(tractor, unlockKeys);
    if (skin < 0 || Prefs::GetInt(unlockKeys[size_t(skin)]) != 1) return 0;
    return skin;
}

void WearGarageSkin(World& world, int tractor, const TractorSkinSet& set) {
    // GarageSkin can answer 0 even for an empty set, and indexing the list with it would then run
    // past the end.
    if (set.skins.empty()) return;
    const int skin = GarageSkin(tractor, set);
    auto material = MaterialLibrary::Of(world).GetOrCreate(TractorPaintMaterialName(tractor));
    SkinSelection::Paint(*material, SkinTexture(world, tractor, skin, set.skins[size_t(skin)]));
}

bool WearGarageSkin(World& world, int tractor) {
    std::vector<TractorSkinSet> sets;
    std::string error;
    if (!LoadSkinsWithPacks(sets, error)) {
        Log::Error(error);
        return false;
    }
    // The index is checked against the loaded list before it is used, as the number of tractors
    // comes from the content.
    if (tractor < 0 || tractor >= int(sets.size())) return false;
    WearGarageSkin(world, tractor, sets[size_t(tractor)]);
    return true;
}

// A set's position in the list is its tractor's number, so the order must be kept.
void ApplyStoredSkins(World& world, const std::vector<TractorSkinSet>& sets) {
    for (size_t t = 0; t < sets.size(); ++t) WearGarageSkin(world, int(t), sets[t]);
}

// Loads the skins once for all tractors; calling the single-tractor WearGarageSkin in a loop would
// load them again for each.
void ApplyStoredSkins(World& world) {
    std::vector<TractorSkinSet> sets;
    std::string error;
    if (!LoadSkinsWithPacks(sets, error)) {
        Log::Error(error);
        return;
    }
    ApplyStoredSkins(world, sets);
}

}  // namespace furrow
