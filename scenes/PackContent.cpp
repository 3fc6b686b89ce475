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
#include "platform/content/FolderFile.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"
#include "scenes/MenuContent.h"
#include "scenes/models/MachineVisuals.h"
#include "scenes/models/ModelLibrary.h"

namespace furrow {
namespace {

constexpr size_t kMaxSkinsPerTractor = 16;
std::atomic<bool> gKeepSoundFiles{false};

template <class T>
size_t Size(const PackedLevels<T>& l) {
    return l.file.levels.size();
}

/// The lists as they stood before a pack, to take its levels back out.
struct LevelMark {
    size_t checkpoint, farming, transport;
};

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
            if (problem.empty() && !m.model.empty())
                if (const ModelSpec* spec = ModelLibrary::Shared().IsOwnModel(m.model)
                                                ? ModelLibrary::Shared().Find(m.model)
                                                : &content.assets.models.models.at(m.model))
                    if (std::string unfit = MachineModelProblem(m.kind, *spec); !unfit.empty())
                        problem = where + ", " + what + ": " + unfit;
            if (!problem.empty()) faults.push_back(problem);
        };
        const T& level = levels.file.levels[i];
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
                                 std::vector<std::string>& faults) {
    std::vector<TractorSkinSet> added(sets.size());
    std::set<std::string> ids;
    size_t count = 0;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "skins") continue;
        const std::string name = pack.manifest.name + "/" + entry.path;
        try {
            const auto file =
                FolderFile::Inside(pack.folder, entry.path, "pack " + pack.manifest.name);
            const nlohmann::json root = JsonFile::Load(file, name, JsonLimits{});
            const JsonField list = JsonField(root, name).List("skins", 1, kMaxPackSkins, "skin");
            for (size_t i = 0; i < list.size(); ++i) {
                const JsonField s = list.Item(i).AsRecord(name + ": skin " + std::to_string(i + 1));
                try {
                    const std::string id = s.Text("id");
                    if (!PackManifest::IsName(id))
                        s.Fail("id", "\"" + id + "\": use lower-case letters, digits and '-'");
                    if (!ids.insert(id).second) s.Fail("id", "\"" + id + "\" is given twice");
                    for (const TractorSkinSet& set : sets)
                        for (const SkinLook& other : set.skins)
                            if (other.id == id)
                                s.Fail("id", "pack " + pack.manifest.name + " adds skin \"" + id +
                                                 "\", which pack " + other.pack +
                                                 " adds too; the second pack is refused");
                    const int tractor = s.Int("tractor", 0, int(sets.size()) - 1);
                    SkinLook look = ReadSkinLook(s);
                    look.unlockKey = "pack." + pack.manifest.name + ".SkinUnlocked." + id;
                    look.pack = pack.manifest.name;
                    look.id = id;
                    added[size_t(tractor)].skins.push_back(std::move(look));
                    ++count;
                } catch (const ContentError& e) {
                    faults.push_back(e.what());
                }
            }
        } catch (const ContentError& e) {
            faults.push_back(e.what());
        }
    }
    for (size_t t = 0; t < sets.size(); ++t)
        if (sets[t].skins.size() + added[t].skins.size() > kMaxSkinsPerTractor)
            faults.push_back("pack " + pack.manifest.name + ": tractor " + std::to_string(t) +
                             " would have more than " + std::to_string(kMaxSkinsPerTractor) +
                             " skins");
    if (!faults.empty() || count == 0) return;
    for (size_t t = 0; t < sets.size(); ++t)
        for (SkinLook& look : added[t].skins) sets[t].skins.push_back(std::move(look));
}

void PackContentLoader::KeepSoundFiles(bool on) { gKeepSoundFiles = on; }

void PackContentLoader::AddPacks(PackContent& content, bool checking) {
    checking = checking || gKeepSoundFiles;
    const size_t shippedSkins = content.skins.size();
    const int statMax = StatMax();
    for (size_t i = 1; i < content.packs.size(); ++i) {
        ContentPack& pack = content.packs[i];
        if (!pack.enabled || (!pack.problem.empty() && !checking)) continue;
        const LevelMark mark{Size(content.levels.checkpoint), Size(content.levels.farming),
                             Size(content.levels.transport)};
        const PackAssets assetsBefore = content.assets;
        std::vector<std::string> faults;
        // Models and sounds first: the pack's tractors and levels use them.
        PackAssetsLoader::Add(pack, content.assets, MenuController::kTractorCount, statMax, faults,
                              checking);
        PackLevels::Add(pack, content.levels, checking);
        CheckLevelModels(pack, content, mark, faults);
        AddSkins(pack, content.skins, faults);
        if (faults.empty()) continue;
        pack.Refuse(std::move(faults));
        if (checking) continue;
        Cut(content.levels.checkpoint, mark.checkpoint);
        Cut(content.levels.farming, mark.farming);
        Cut(content.levels.transport, mark.transport);
        content.assets = assetsBefore;
    }
    // Each pack tractor comes in its own paint, free; pack skins are for the shipped tractors.
    if (shippedSkins > 0)
        for (const PackTractor& t : content.assets.tractors) {
            SkinLook paint;
            paint.pattern = "solid";
            paint.colors = {t.spec.paint};
            paint.unlockKey = PaintKey(t.spec);
            paint.pack = t.spec.pack;
            paint.id = t.spec.id;
            content.skins.push_back({{paint}});
        }
}

void PackContentLoader::UseModels(const PackContent& content) {
    ModelLibrary::Shared().UseAdded(content.assets.models);
}

std::string PackContentLoader::PaintKey(const TractorSpec& tractor) {
    return "pack." + tractor.pack + ".TractorPaint." + tractor.id;
}

void PackContentLoader::UseKeys(const PackContent& content) {
    PackLevelKeys::Use(content.levels);
    std::vector<TractorOrigin> origins(static_cast<size_t>(MenuController::kTractorCount));
    for (const PackTractor& t : content.assets.tractors)
        origins.push_back({t.spec.pack, t.spec.id});
    PackTractorKeys::Use(std::move(origins));
    PackTractorKeys::Settle();
}

std::vector<TractorSpec> PackContentLoader::Tractors(std::vector<TractorSpec> shipped,
                                                     const PackContent& content) {
    if (content.assets.tractors.empty()) return shipped;
    // Pack tractors stand where the garage puts them: after its shipped tractors.
    if (shipped.size() > size_t(MenuController::kTractorCount))
        shipped.resize(size_t(MenuController::kTractorCount));
    for (const PackTractor& t : content.assets.tractors) shipped.push_back(t.spec);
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
    if (!LoadTractorSkins(DefaultSkinsFile(), content.skins, content.skinsError))
        content.skins.clear();
    AddPacks(content);
    Report(content.packs);
    UseKeys(content);
    return content;
}

void PackContentLoader::Report(const std::vector<ContentPack>& packs) {
    if (gKeepSoundFiles) return;  // a pack being checked has its report printed whole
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
