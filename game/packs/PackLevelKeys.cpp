/*
 * Maps a mode and level index to the saved-game key that unlocks it, by looking up the level's
 * origin in a copy taken by Use. Until Use runs, and after Clear, Unlocked falls back to the
 * shipped key.
 */
#include "game/packs/PackLevelKeys.h"

#include <mutex>

#include "game/flow/SaveKeys.h"

namespace furrow {
namespace {

std::mutex gKeysMutex;
std::map<std::string, std::vector<LevelOrigin>> gOrigins;

// The caller must hold gKeysMutex for as long as it uses the pointer, since Use and Clear discard
// the lists.
const LevelOrigin* Find(const std::string& mode, int index) {
    auto it = gOrigins.find(mode);
    if (it == gOrigins.end() || index < 0 || index >= int(it->second.size())) return nullptr;
    return &it->second[size_t(index)];
}

}  // namespace

void PackLevelKeys::Use(const PackLevelSet& set) {
    std::lock_guard<std::mutex> lock(gKeysMutex);
    gOrigins.clear();
    for (const char* mode : {keys::kCheckpoint, keys::kFarming, keys::kTransport})
        gOrigins[mode] = *set.Origins(mode);
}

void PackLevelKeys::Clear() {
    std::lock_guard<std::mutex> lock(gKeysMutex);
    gOrigins.clear();
}

std::string PackLevelKeys::PackLevelUnlocked(const std::string& pack, const std::string& mode,
                                             const std::string& id) {
    return "pack." + pack + "." + mode + "Unlocked." + id;
}

std::string PackLevelKeys::Unlocked(const std::string& mode, int index) {
    std::lock_guard<std::mutex> lock(gKeysMutex);
    const LevelOrigin* o = Find(mode, index);
    // Shipped levels have no id and come first, so their list index is the one in their key.
    if (!o || o->id.empty()) return keys::LevelUnlocked(mode, index);
    return PackLevelUnlocked(o->pack, mode, o->id);
}

bool PackLevelKeys::OpensUnlocked(const std::string& mode, int index) {
    if (index == 0) return true;
    std::lock_guard<std::mutex> lock(gKeysMutex);
    const LevelOrigin* o = Find(mode, index);
    return o && o->firstOfPack;
}

}  // namespace furrow
