#include "scenes/PackContent.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

#include "game/flow/SaveKeys.h"
#include "game/packs/PackLevelKeys.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/FolderFile.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/Log.h"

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
    for (size_t i = 1; i < content.packs.size(); ++i) {
        ContentPack& pack = content.packs[i];
        if (!pack.enabled || (!pack.problem.empty() && !checking)) continue;
        const LevelMark mark{Size(content.levels.checkpoint), Size(content.levels.farming),
                             Size(content.levels.transport)};
        PackLevels::Add(pack, content.levels, checking);
        std::vector<std::string> faults;
        AddSkins(pack, content.skins, faults);
        if (faults.empty()) continue;
        pack.Refuse(std::move(faults));
        if (checking) continue;
        Cut(content.levels.checkpoint, mark.checkpoint);
        Cut(content.levels.farming, mark.farming);
        Cut(content.levels.transport, mark.transport);
    }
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
    PackLevelKeys::Use(content.levels);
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
