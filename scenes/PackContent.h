#pragma once
// Everything the packs add, read in one place for every scene, so a pack is on or off for all of
// them alike: the shipped content first, then each enabled pack's levels and skins. A pack with
// any fault adds nothing, turns itself off with one message (in the log once, and in the
// packs panel) and leaves the game and the other packs as they are.
#include <map>
#include <string>
#include <vector>

#include "game/packs/PackCatalog.h"
#include "game/packs/PackLevels.h"
#include "scenes/PackAssets.h"
#include "scenes/TractorSkins.h"

namespace furrow {

/// A pack's skin for a pack tractor, which names the tractor by its id ("packTractor"); it is
/// placed once every pack's tractors are read, since it may be another pack's tractor.
struct PackTractorSkin {
    std::string tractor;  // the pack tractor's id
    std::string where;    // the file and the skin, for its fault
    SkinLook look;        // its pack is the one that adds the skin
};

struct PackContent {
    std::vector<ContentPack> packs;  // every pack found, the shipped content first
    PackLevelSet levels;
    std::vector<TractorSkinSet> skins;
    std::string skinsError;  // why the shipped skins could not be read
    /// The models, sounds and tractors the packs add (the tractors come after the shipped ones
    /// in the garage, each with a skin list after the shipped lists: its own paint, then the
    /// packs' skins for it).
    PackAssets assets;
    /// The most levels a mode has (the level panel has a button for each).
    int MostLevels() const;
};

class PackContentLoader {
  public:
    static constexpr std::size_t kMaxPackSkins = 64;

    /// The shipped content from the content folder and every pack PackCatalog finds; the level
    /// keys (PackLevelKeys) follow its lists.
    static PackContent Load();
    /// Adds the enabled, sound packs of `content.packs` (index 1 on) to the shipped levels and
    /// skins already in `content`. `checking` keeps what sound files add even when a pack is
    /// refused, to go on checking it.
    static void AddPacks(PackContent& content, bool checking = false);
    /// From now on every load keeps what sound files add, as `checking` does (--check-pack,
    /// whose levels are played by the game's own scenes).
    static void KeepSoundFiles(bool on);
    /// Reads a pack's skin files. The skins of the shipped tractors (`sets`, one a tractor) are
    /// appended to them unless there are faults (which go to `faults`); the skins of pack
    /// tractors go to `forPackTractors` in any case, for AddPackTractorSkins or to be taken out
    /// again with a refused pack. A skin id given by another pack in either list is a fault.
    static void AddSkins(const ContentPack& pack, std::vector<TractorSkinSet>& sets,
                         std::vector<PackTractorSkin>& forPackTractors,
                         std::vector<std::string>& faults);
    /// Appends a skin list to `sets` for each of `tractors`: its own paint, free, then the skins
    /// of `skins` that name it, in order. A skin naming a tractor none of `tractors` is, or one
    /// past the most a tractor may have, is a fault of its own pack, in `faults` by pack name.
    static void AddPackTractorSkins(const std::vector<PackTractor>& tractors,
                                    const std::vector<PackTractorSkin>& skins,
                                    std::vector<TractorSkinSet>& sets,
                                    std::map<std::string, std::vector<std::string>>& faults);
    /// The shared model library holds the models of `content`'s packs from now on (the scene
    /// that builds with them sets them, after reading the packs).
    static void UseModels(const PackContent& content);
    /// The saved-game key that says a pack tractor's own paint is owned (it always is).
    static std::string PaintKey(const TractorSpec& tractor);
    /// The saved-game keys follow the lists of `content` from now on (levels and tractors).
    static void UseKeys(const PackContent& content);
    /// The shipped tractors (`shipped`, the garage's first ones) with the pack tractors after.
    static std::vector<TractorSpec> Tractors(std::vector<TractorSpec> shipped,
                                             const PackContent& content);
    /// Logs each pack's problem once per run.
    static void Report(const std::vector<ContentPack>& packs);
};

}  // namespace furrow
