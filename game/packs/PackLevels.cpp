/*
 * Merges level files into one list per mode, keeping a record of each level's origin at the same
 * index. Start must come first, since it replaces the lists with the shipped levels; Add then runs
 * for one pack at a time. In Add, ReadFile parses the pack's files into staging lists, CheckIds
 * compares those with each other and with the set, and Commit appends them. Nothing reaches the
 * set before every mode has been checked, so a refused pack leaves no levels behind unless
 * keepSoundFiles is on.
 */
#include "game/packs/PackLevels.h"

#include <map>
#include <set>

#include "game/flow/SaveKeys.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

template <class T>
void AppendShipped(PackedLevels<T>& into, LevelFile<T> file) {
    into.file = std::move(file);
    // The empty id marks a level as shipped: CheckIds never matches it, and PackLevelKeys gives
    // such a level the shipped key.
    into.origins.assign(into.file.levels.size(), LevelOrigin{PackCatalog::kShippedName, "", false});
}

/// The ids of a level file's records, each a short name of letters, digits, '-' and '_'.
std::vector<std::string> ReadIds(const std::string& text, const std::string& name,
                                 std::vector<std::string>& faults) {
    std::vector<std::string> ids;
    try {
        const nlohmann::json root = JsonFile::Parse(text, name);
        const JsonField list =
            JsonField(root, name).List("levels", 1, LevelLoader::kMaxLevels, "level");
        for (size_t i = 0; i < list.size(); ++i) {
            const JsonField level = list.Item(i).AsRecord(
                name + ": level " + std::to_string(i + 1) + " (index " + std::to_string(i) + ")");
            // Caught per level so one bad id does not hide the next; an empty string takes its
            // place, so ids[i] still belongs to level i.
            try {
                std::string id = level.Text("id");
                bool good = !id.empty() && id.size() <= PackLevels::kMaxIdLength;
                for (char c : id)
                    good &= (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '_';
                if (!good)
                    level.Fail("id", "\"" + id + "\": use 1 to " +
                                         std::to_string(PackLevels::kMaxIdLength) +
                                         " letters, digits, '-' and '_'");
                ids.push_back(std::move(id));
            } catch (const ContentError& e) {
                faults.push_back(e.what());
                ids.emplace_back();
            }
        }
    } catch (const ContentError&) {
        // The level loader names what is wrong with the file as a whole.
    }
    return ids;
}

/// What a pack adds to one mode, before it is accepted.
template <class T>
struct Staged {
    std::vector<T> levels;
    std::vector<std::string> ids;
};

template <class T>
void ReadFile(const ContentPack& pack, const PackFileEntry& entry,
              LevelFile<T> (*parse)(const std::string&, const std::string&), Staged<T>& staged,
              std::vector<std::string>& faults) {
    const std::string name = pack.FileName(entry);
    std::string text;
    try {
        const auto file = pack.FilePath(entry);
        text = JsonFile::ReadText(file, name, JsonLimits{}.maxBytes);
    } catch (const ContentError& e) {
        faults.push_back(e.what());
        return;
    }
    std::vector<std::string> ids = ReadIds(text, name, faults);
    LevelFile<T> file = parse(text, name);
    if (!file.ok()) {
        // When no list of problems came, the single error stands in for it; the temporary lives as
        // long as the reference.
        const auto& all =
            file.problems.empty() ? std::vector<std::string>{file.error} : file.problems;
        faults.insert(faults.end(), all.begin(), all.end());
        return;
    }
    // ReadIds may have stopped early; padding with empty ids keeps ids[i] in range for each level.
    ids.resize(file.levels.size());
    for (size_t i = 0; i < file.levels.size(); ++i) {
        staged.levels.push_back(std::move(file.levels[i]));
        staged.ids.push_back(ids[i]);
    }
}

/// Checks a mode's staged ids against each other and the levels already there, then (when the
/// pack is sound) appends them.
template <class T>
void CheckIds(const ContentPack& pack, const std::string& mode, const Staged<T>& staged,
              const PackedLevels<T>& into, std::vector<std::string>& faults) {
    std::set<std::string> seen;
    for (const std::string& id : staged.ids) {
        // Empty ids stand for ones that could not be read. Without this skip two of them would be
        // reported as a repeated id, and one would match every shipped level.
        if (id.empty()) continue;
        // Staged ids span all the pack's files for this mode, so a repeat across two files is
        // caught too. Three copies of an id give two faults.
        if (!seen.insert(id).second)
            faults.push_back("pack " + pack.manifest.name + ": " + mode + " level id \"" + id +
                             "\" is given twice");
        for (const LevelOrigin& o : into.origins)
            if (o.id == id)
                faults.push_back("pack " + pack.manifest.name + " adds " + mode + " level \"" + id +
                                 "\", which pack " + o.pack +
                                 " adds too; the second pack is refused");
    }
    // Counted on top of what is already there, earlier packs included. A mode whose shipped file
    // failed is skipped because Commit adds nothing to it.
    if (into.file.ok() && into.file.levels.size() + staged.levels.size() > LevelLoader::kMaxLevels)
        faults.push_back("pack " + pack.manifest.name + ": " + mode + " would have " +
                         std::to_string(into.file.levels.size() + staged.levels.size()) +
                         " levels; a mode has at most " + std::to_string(LevelLoader::kMaxLevels));
}

template <class T>
void Commit(const ContentPack& pack, Staged<T>& staged, PackedLevels<T>& into) {
    if (!into.file.ok()) return;  // a mode without its shipped levels takes none
    // With 10 shipped levels and 3 from the pack, the new ones get indices 10 to 12, and 10 is
    // marked as the pack's first, which PackLevelKeys::OpensUnlocked reports as open. The mark is
    // set once per mode.
    for (size_t i = 0; i < staged.levels.size(); ++i) {
        into.file.levels.push_back(std::move(staged.levels[i]));
        into.origins.push_back({pack.manifest.name, staged.ids[i], i == 0});
    }
}

}  // namespace

int PackLevelSet::Count(const std::string& mode) const {
    if (mode == keys::kCheckpoint)
        return checkpoint.file.ok() ? int(checkpoint.file.levels.size()) : 0;
    if (mode == keys::kFarming) return farming.file.ok() ? int(farming.file.levels.size()) : 0;
    if (mode == keys::kTransport)
        return transport.file.ok() ? int(transport.file.levels.size()) : 0;
    return 0;
}

// Null for an unknown mode, so a caller that dereferences the result must pass one of the three
// mode keys.
const std::vector<LevelOrigin>* PackLevelSet::Origins(const std::string& mode) const {
    if (mode == keys::kCheckpoint) return &checkpoint.origins;
    if (mode == keys::kFarming) return &farming.origins;
    if (mode == keys::kTransport) return &transport.origins;
    return nullptr;
}

void PackLevels::Start(PackLevelSet& set, LevelFile<CheckpointLevelData> checkpoint,
                       LevelFile<FarmingLevelData> farming,
                       LevelFile<TransportLevelData> transport) {
    AppendShipped(set.checkpoint, std::move(checkpoint));
    AppendShipped(set.farming, std::move(farming));
    AppendShipped(set.transport, std::move(transport));
}

void PackLevels::Add(ContentPack& pack, PackLevelSet& set, bool keepSoundFiles) {
    // With keepSoundFiles a pack that already has a problem is still read, but one that is off
    // never is.
    if (!pack.enabled || (!pack.problem.empty() && !keepSoundFiles)) return;
    Staged<CheckpointLevelData> checkpoint;
    Staged<FarmingLevelData> farming;
    Staged<TransportLevelData> transport;
    std::vector<std::string> faults;
    for (const PackFileEntry& entry : pack.manifest.files) {
        if (entry.kind != "levels") continue;
        if (entry.mode == keys::kCheckpoint)
            ReadFile(pack, entry, LevelLoader::ParseCheckpoint, checkpoint, faults);
        else if (entry.mode == keys::kFarming)
            ReadFile(pack, entry, LevelLoader::ParseFarming, farming, faults);
        else if (entry.mode == keys::kTransport)
            ReadFile(pack, entry, LevelLoader::ParseTransport, transport, faults);
    }
    CheckIds(pack, keys::kCheckpoint, checkpoint, set.checkpoint, faults);
    CheckIds(pack, keys::kFarming, farming, set.farming, faults);
    CheckIds(pack, keys::kTransport, transport, set.transport, faults);
    if (!faults.empty()) {
        pack.Refuse(std::move(faults));
        if (!keepSoundFiles) return;
    }
    // Once appended, these ids are what the next pack is checked against, so of two packs with the
    // same id in a mode the earlier one keeps it.
    Commit(pack, checkpoint, set.checkpoint);
    Commit(pack, farming, set.farming);
    Commit(pack, transport, set.transport);
}

}  // namespace furrow
