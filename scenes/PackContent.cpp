/*
 * Builds the combined set of levels, skins, models, sounds and tractors, starting from the shipped
 * content and letting packs append to it. Load reads the shipped files, AddPacks takes the enabled
 * packs through assets, levels, model checks and skins, and UseKeys then fits the saved-game keys
 * to the final lists. Packs append at the end of the level lists, so a refused pack is undone by
 * cutting back to sizes noted beforehand. Skins for pack tractors wait in a separate list until
 * the packs are read, and a fault found then rewinds everything for another pass.
 */
#include "scenes/PackContent.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <type_traits>

#include "game/flow/SaveKeys.h"
#include "game/menu/MenuController.h"
#include "game/packs/PackLevelKeys.h"
#include "game/packs/PackTractorKeys.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/FieldLog.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "scenes/MenuContent.h"
#include "scenes/models/MachineVisuals.h"
#include "scenes/models/ModelLibrary.h"

namespace furrow {
namespace {

constexpr size_t kMaxSkinsPerTractor = 16;
// Process-wide switch set by KeepSoundFiles: AddPacks ORs it into `checking`, and Report stays
// quiet while it is on. It is atomic so that threads may set and read it without a lock.
std::atomic<bool> gKeepSoundFiles{false};

template <class T>
size_t Size(const PackedLevels<T>& l) {
    return l.file.levels.size();
}

/// The lists as they stood before a pack, to take its levels back out.
struct LevelMark {
    size_t checkpoint, farming, transport;
};

// Shortens a mode's levels and their origins together, because entry i of one describes entry i of
// the other. The size tests keep resize from growing a shorter list, which would add blank levels.
template <class T>
void Cut(PackedLevels<T>& l, size_t size) {
    if (l.file.levels.size() > size) l.file.levels.resize(size);
    if (l.origins.size() > size) l.origins.resize(size);
}

/// The full mark of the garage's rating bars, which a pack tractor's ratings keep within.
int StatMax() {
    MenuContent menu;
    std::string error;
    LoadMenuContent(DefaultMenuFile(), menu, error);  // a broken menu file keeps the default
    return menu.statMax;
}

/// The models a pack's levels name for their machines and stations: the game's or the pack's
/// own, and one that can stand for the machine's kind.
template <class T>
void CheckModelsOf(const ContentPack& pack, const PackContent& content,
                   const PackedLevels<T>& levels, size_t from, const char* mode,
                   std::vector<std::string>& faults) {
    for (size_t i = from; i < levels.file.levels.size() && i < levels.origins.size(); ++i) {
        if (levels.origins[i].pack != pack.manifest.name) continue;
        const std::string where =
            "pack " + pack.manifest.name + ": " + mode + " level \"" + levels.origins[i].id + "\"";
        auto machine = [&](const MachineData& m, const std::string& what) {
            std::string problem =
                PackAssetsLoader::ModelProblem(content.assets, pack, m.model, where + ", " + what);
            // `at` would throw for an unknown name, but an empty `problem` means the model is the
            // game's or this pack's, so a name the library does not own is among the pack models.
            if (problem.empty() && !m.model.empty())
                if (const ModelSpec* named = ModelLibrary::Shared().IsOwnModel(m.model)
                                                 ? ModelLibrary::Shared().Find(m.model)
                                                 : &content.assets.models.models.at(m.model))
                    if (std::string unfit = MachineModelProblem(m.kind, *named); !unfit.empty())
                        problem = where + ", " + what + ": " + unfit;
            if (!problem.empty()) faults.push_back(problem);
        };
        const T& level = levels.file.levels[i];
        // The branch is chosen at compile time, as the level types have different members.
        // Stations are checked by model name alone; the test against a machine kind is in the
        // `machine` lambda.
        if constexpr (std::is_same_v<T, FarmingLevelData>) {
            for (size_t m = 0; m < level.machines.size(); ++m)
                machine(level.machines[m], "machine " + std::to_string(m));
            for (size_t s = 0; s < level.stations.size(); ++s)
                if (std::string problem = PackAssetsLoader::ModelProblem(
                        content.assets, pack, level.stations[s].model,
                        where + ", station " + std::to_string(s));
                    !problem.empty())
                    faults.push_back(problem);
            if (level.trolly) machine(*level.trolly, "trolly");
            if (level.harvest) machine(level.harvest->harvester, "harvester");
        } else if constexpr (std::is_same_v<T, TransportLevelData>) {
            machine(level.trolly, "trolly");
        }
    }
}

void CheckLevelModels(const ContentPack& pack, const PackContent& content, const LevelMark& mark,
                      std::vector<std::string>& faults) {
    CheckModelsOf(pack, content, content.levels.farming, mark.farming, keys::kFarming, faults);
    CheckModelsOf(pack, content, content.levels.transport, mark.transport, keys::kTransport,
                  faults);
}

}  // namespace

int PackContent::MostLevels() const {
    return std::max({levels.Count(keys::kCheckpoint), levels.Count(keys::kFarming),
                     levels.Count(keys::kTransport)});
}

void PackContentLoader::AddSkins(const ContentPack& pack, std::vector<TractorSkinSet>& sets,
                                 std::vector<PackTractorSkin>& forPackTractors,
                                 std::vector<std::string>& faults) {
    // Skins of shipped tractors are gathered here first, one list for each entry of `sets`, so a
    // fault in a later skin or file leaves `sets` as it was.
    std::vector<TractorSkinSet> added(sets.size());
    std::set<std::string> ids;
    size_t count = 0;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "skins") continue;
        const std::string name = pack.FileName(entry);
        try {
            const auto file = pack.FilePath(entry);
            const nlohmann::json root = JsonFile::Load(file, name, JsonLimits{});
            const JsonField list = JsonField(root, name).List("skins", 1, kMaxPackSkins, "skin");
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = name + ": skin " + std::to_string(i + 1);
                const JsonField s = list.Item(i).AsRecord(where);
                // A faulty skin is noted by the inner catch and the next one is still read, while
                // a fault in the file or its list goes to the outer catch and ends that file. One
                // run can thus report several faults.
                try {
                    const std::string id = s.Text("id");
                    if (!PackManifest::IsName(id))
                        s.Fail("id", "\"" + id + "\": use lower-case letters, digits and '-'");
                    if (!ids.insert(id).second) s.Fail("id", "\"" + id + "\" is given twice");
                    auto clash = [&](const SkinLook& other) {
                        if (other.id == id && other.pack != pack.manifest.name)
                            s.Fail("id", "pack " + pack.manifest.name + " adds skin \"" + id +
                                             "\", which pack " + other.pack +
                                             " adds too; the second pack is refused");
                    };
                    for (const TractorSkinSet& set : sets)
                        for (const SkinLook& other : set.skins) clash(other);
                    for (const PackTractorSkin& other : forPackTractors) clash(other.look);
                    // A shipped tractor by its place in the garage, a pack tractor by its id:
                    // exactly one of the two.
                    if (FieldLog::On()) {
                        FieldLog::Note(s["tractor"].docPath(),
                                       {"whole number", "", FieldLog::Presence::Optional, ""});
                        FieldLog::Note(s["packTractor"].docPath(),
                                       {"text", "", FieldLog::Presence::Optional, ""});
                    }
                    const bool shipped = s.Has("tractor");
                    // Equal flags mean that both fields are given or neither is: true == true
                    // leads to "not both", false == false to "missing".
                    if (shipped == s.Has("packTractor"))
                        s.Fail(shipped ? "packTractor" : "tractor",
                               shipped ? "give \"tractor\" or \"packTractor\", not both"
                                       : "missing: a skin is for a shipped tractor (\"tractor\", "
                                         "its index) or a pack's (\"packTractor\", its id)");
                    // With 5 lists in `sets` the index may be 0 to 4. The -1 for a pack tractor is
                    // never used as an index, as `shipped` is tested first.
                    const int tractor =
                        shipped ? int(s["tractor"].Integer(0, int64_t(sets.size()) - 1)) : -1;
                    const std::string packTractor = shipped ? "" : s["packTractor"].Text();
                    if (!shipped && !PackManifest::IsName(packTractor))
                        s.Fail("packTractor", "\"" + packTractor +
                                                  "\": a pack tractor's id, of lower-case "
                                                  "letters, digits and '-'");
                    SkinLook look = ReadSkinLook(s);
                    // Set after ReadSkinLook so that these values win over anything it filled in.
                    // Pack "hay" and skin "red" give "pack.hay.SkinUnlocked.red"; the pack name
                    // keeps the keys of different packs apart.
                    look.unlockKey = "pack." + pack.manifest.name + ".SkinUnlocked." + id;
                    look.pack = pack.manifest.name;
                    look.id = id;
                    if (shipped)
                        added[size_t(tractor)].skins.push_back(std::move(look));
                    else
                        forPackTractors.push_back({packTractor, where, std::move(look)});
                    ++count;
                } catch (const ContentError& e) {
                    faults.push_back(e.what());
                }
            }
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
    // Counts what stands plus what this pack brings: 14 skins and 3 new ones make 17, over the
    // limit of 16, and that is a fault of the whole pack. Skins for pack tractors are counted
    // later, in AddPackTractorSkins.
    for (size_t t = 0; t < sets.size(); ++t)
        if (sets[t].skins.size() + added[t].skins.size() > kMaxSkinsPerTractor)
            faults.push_back("pack " + pack.manifest.name + ": tractor " + std::to_string(t) +
                             " would have more than " + std::to_string(kMaxSkinsPerTractor) +
                             " skins");
    // `faults` may already hold faults of the pack's models or levels, and those hold back its
    // skins too. AddPacks relies on this: it cuts no shipped tractor's skins when it takes a
    // single refused pack back out.
    if (!faults.empty() || count == 0) return;
    for (size_t t = 0; t < sets.size(); ++t)
        for (SkinLook& look : added[t].skins) sets[t].skins.push_back(std::move(look));
}

void PackContentLoader::AddPackTractorSkins(
    const std::vector<PackTractor>& tractors, const std::vector<PackTractorSkin>& skins,
    std::vector<TractorSkinSet>& sets, std::map<std::string, std::vector<std::string>>& faults) {
    // Index of the first pack tractor's list: with 5 lists already there, the second pack
    // tractor's is sets[5 + 1].
    const size_t first = sets.size();
    for (const PackTractor& t : tractors) {
        // The paint stands first in the tractor's list and takes one of its 16 places, so 15
        // further skins fit.
        SkinLook paint;
        paint.pattern = "solid";
        paint.colors = {t.vehicle.paint};
        paint.unlockKey = PaintKey(t.vehicle);
        paint.pack = t.vehicle.pack;
        paint.id = t.vehicle.id;
        sets.push_back({{paint}});
    }
    for (const PackTractorSkin& skin : skins) {
        const auto named =
            std::find_if(tractors.begin(), tractors.end(),
                         [&](const PackTractor& t) { return t.vehicle.id == skin.tractor; });
        if (named == tractors.end()) {
            // Filed under the pack that adds the skin, so that AddPacks refuses that pack and not
            // one that adds a tractor.
            faults[skin.look.pack].push_back(skin.where +
                                             ": packTractor: no pack in use adds a "
                                             "tractor \"" +
                                             skin.tractor + "\"");
            continue;
        }
        // This reference is taken once the loop above has finished growing `sets`; a push_back to
        // `sets` while it is in use could leave it dangling.
        TractorSkinSet& set = sets[first + size_t(named - tractors.begin())];
        if (set.skins.size() >= kMaxSkinsPerTractor) {
            faults[skin.look.pack].push_back(skin.where + ": tractor \"" + skin.tractor +
                                             "\" would have more than " +
                                             std::to_string(kMaxSkinsPerTractor) + " skins");
            continue;
        }
        set.skins.push_back(skin.look);
    }
}

void PackContentLoader::KeepSoundFiles(bool on) { gKeepSoundFiles = on; }

void PackContentLoader::AddPacks(PackContent& content, bool checking) {
    checking = checking || gKeepSoundFiles;
    const size_t shippedSkins = content.skins.size();
    std::vector<size_t> shippedSkinCounts;
    for (const TractorSkinSet& set : content.skins) shippedSkinCounts.push_back(set.skins.size());
    const LevelMark shippedLevels{Size(content.levels.checkpoint), Size(content.levels.farming),
                                  Size(content.levels.transport)};
    const PackAssets shippedAssets = content.assets;
    const int statMax = StatMax();
    // A skin may name a tractor of a pack read after its own, so skins for pack tractors are
    // placed once all are read. A pack refused for one of them may have added a tractor or an
    // id that decided another pack: the packs are then read again without it.
    for (;;) {
        std::vector<PackTractorSkin> forPackTractors;
        // Index 0 is the shipped content, which is already in the lists. A pack with a problem is
        // read on only when checking, to find its further faults.
        for (size_t i = 1; i < content.packs.size(); ++i) {
            ContentPack& pack = content.packs[i];
            if (!pack.enabled || (!pack.problem.empty() && !checking)) continue;
            // Unlike `shippedLevels`, this mark counts the levels of packs read earlier in the
            // pass, so undoing this pack keeps theirs.
            const LevelMark mark{Size(content.levels.checkpoint), Size(content.levels.farming),
                                 Size(content.levels.transport)};
            const PackAssets assetsBefore = content.assets;
            std::vector<std::string> faults;
            // Models and sounds first: the pack's tractors and levels use them.
            PackAssetsLoader::Add(pack, content.assets, MenuController::kTractorCount, statMax,
                                  faults, checking);
            PackLevels::Add(pack, content.levels, checking);
            CheckLevelModels(pack, content, mark, faults);
            AddSkins(pack, content.skins, forPackTractors, faults);
            if (faults.empty()) continue;
            pack.Refuse(std::move(faults));
            if (checking) continue;
            // The pack's levels are at the tail, so cutting to the mark removes just those: 12
            // levels at the mark and 15 now leaves the first 12.
            Cut(content.levels.checkpoint, mark.checkpoint);
            Cut(content.levels.farming, mark.farming);
            Cut(content.levels.transport, mark.transport);
            content.assets = assetsBefore;
            // AddSkins puts skins here even when it finds faults. Left in, a refused pack's skins
            // would still be placed on tractors or raise faults of their own below.
            std::erase_if(forPackTractors, [&pack](const PackTractorSkin& s) {
                return s.look.pack == pack.manifest.name;
            });
        }
        // The menu builds its skin lists only with the shipped ones read.
        if (shippedSkins == 0) return;
        std::map<std::string, std::vector<std::string>> faults;
        AddPackTractorSkins(content.assets.tractors, forPackTractors, content.skins, faults);
        if (faults.empty()) return;
        for (ContentPack& pack : content.packs)
            if (auto f = faults.find(pack.manifest.name); f != faults.end())
                pack.Refuse(std::move(f->second));
        if (checking) return;
        Cut(content.levels.checkpoint, shippedLevels.checkpoint);
        Cut(content.levels.farming, shippedLevels.farming);
        Cut(content.levels.transport, shippedLevels.transport);
        content.assets = shippedAssets;
        // AddPackTractorSkins has appended one list for each pack tractor: 5 shipped lists and 2
        // pack tractors make 7, and resizing to 5 drops the last two. The loop then takes the
        // packs' skins off the shipped lists, or the next pass would add them twice.
        content.skins.resize(shippedSkins);
        for (size_t t = 0; t < shippedSkins; ++t)
            content.skins[t].skins.resize(shippedSkinCounts[t]);
    }
}

void PackContentLoader::UseModels(const PackContent& content) {
    ModelLibrary::Shared().UseAdded(content.assets.models);
}

// Pack "hay" and tractor "big" give "pack.hay.TractorPaint.big". The middle part differs from that
// of a skin's unlock key, so a skin with the same id as a tractor does not share its key.
std::string PackContentLoader::PaintKey(const TractorSpec& tractor) {
    return "pack." + tractor.pack + ".TractorPaint." + tractor.id;
}

void PackContentLoader::UseKeys(const PackContent& content) {
    PackLevelKeys::Use(content.levels);
    // The shipped tractors get blank origins as place holders, so that pack tractor i stands at
    // kTractorCount + i, its place in the garage. Without them the pack tractors would start at
    // index 0.
    std::vector<TractorOrigin> origins(static_cast<size_t>(MenuController::kTractorCount));
    for (const PackTractor& t : content.assets.tractors)
        origins.push_back({t.vehicle.pack, t.vehicle.id});
    PackTractorKeys::Use(std::move(origins));
    PackTractorKeys::Settle();
}

std::vector<TractorSpec> PackContentLoader::Tractors(std::vector<TractorSpec> shipped,
                                                     const PackContent& content) {
    // With no pack tractors the list goes back uncut, even if it is longer than kTractorCount. The
    // cut below matters once pack tractors follow, as their index must match the garage's.
    if (content.assets.tractors.empty()) return shipped;
    // Pack tractors stand where the garage puts them: after its shipped tractors.
    if (shipped.size() > size_t(MenuController::kTractorCount))
        shipped.resize(size_t(MenuController::kTractorCount));
    for (const PackTractor& t : content.assets.tractors) shipped.push_back(t.vehicle);
    return shipped;
}

PackContent PackContentLoader::Load() {
    PackContent content;
    content.packs = PackCatalog::Find();
    const auto dir = ContentFolder::File("levels");
    PackLevels::Start(content.levels,
                      LevelLoader::LoadCheckpoint(dir / LevelLoader::FileNameOf(keys::kCheckpoint)),
                      LevelLoader::LoadFarming(dir / LevelLoader::FileNameOf(keys::kFarming)),
                      LevelLoader::LoadTransport(dir / LevelLoader::FileNameOf(keys::kTransport)));
    // With the list cleared, AddPacks finds no shipped skins and returns before it appends lists
    // for pack tractors, which would otherwise start at index 0.
    if (!LoadTractorSkins(DefaultSkinsFile(), content.skins, content.skinsError))
        content.skins.clear();
    // The shipped levels and skins must be in place by now, since AddPacks takes their sizes as
    // the state to return to. The keys come last, when refused packs are out of the lists.
    AddPacks(content);
    Report(content.packs);
    UseKeys(content);
    return content;
}

void PackContentLoader::Report(const std::vector<ContentPack>& packs) {
    if (gKeepSoundFiles) return;  // a pack being checked has its report printed whole
    // Static, so that later loads in the same run share what was told, with the lock for loads on
    // several threads. Whole lines are remembered: a pack whose problem text changes is logged
    // again.
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    for (const ContentPack& p : packs) {
        if (p.problem.empty()) continue;
        const std::string line = "pack " + p.manifest.name + " is off: " + p.problem;
        if (told.insert(line).second) Log::Error(line);
    }
}

}  // namespace furrow
