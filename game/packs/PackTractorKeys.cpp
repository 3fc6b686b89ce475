/*
 * Turns a tractor's place in the garage into saved-game keys and keeps the selection and worn
 * skins under them. The list handed to Use is shared by the whole process behind a mutex, and an
 * index outside it, or an entry with an empty id, takes the shipped path keyed by number. Select
 * stores both the index and a pack/id label; after the list changes, Settle uses that label to
 * find the index again.
 */
#include "game/packs/PackTractorKeys.h"

#include <mutex>

#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

std::mutex gTractorsMutex;
std::vector<TractorOrigin> gTractors;

std::string Label(const TractorOrigin& o) { return o.pack + "/" + o.id; }

/// The pack tractor at `index`; empty for a shipped one.
TractorOrigin PackTractorAt(int index) {
    // The entry is returned as a copy, so callers reach Prefs after the lock is released.
    std::lock_guard<std::mutex> lock(gTractorsMutex);
    if (index >= 0 && index < int(gTractors.size())) return gTractors[size_t(index)];
    return {};
}

}  // namespace

void PackTractorKeys::Use(std::vector<TractorOrigin> tractors) {
    std::lock_guard<std::mutex> lock(gTractorsMutex);
    gTractors = std::move(tractors);
}

void PackTractorKeys::Clear() { Use({}); }

std::string PackTractorKeys::PackPurchased(const std::string& pack, const std::string& id) {
    return "pack." + pack + ".VehiclePurchased." + id;
}

std::string PackTractorKeys::Purchased(int index) {
    std::lock_guard<std::mutex> lock(gTractorsMutex);
    if (index >= 0 && index < int(gTractors.size()) && !gTractors[size_t(index)].id.empty())
        return PackPurchased(gTractors[size_t(index)].pack, gTractors[size_t(index)].id);
    return keys::VehiclePurchased(index);
}

std::string PackTractorKeys::PackAppliedSkin(const std::string& pack, const std::string& id) {
    return "pack." + pack + ".AppliedSkin." + id;
}

void PackTractorKeys::WearSkin(int index, int skin, const std::string& skinKey) {
    const TractorOrigin origin = PackTractorAt(index);
    if (origin.id.empty())
        Prefs::SetInt(keys::AppliedSkin(index), skin);
    else
        Prefs::SetString(PackAppliedSkin(origin.pack, origin.id), skinKey);
}

int PackTractorKeys::WornSkin(int index, const std::vector<std::string>& skinKeys) {
    const TractorOrigin origin = PackTractorAt(index);
    if (origin.id.empty()) {
        const std::string key = keys::AppliedSkin(index);
        if (!Prefs::HasKey(key)) return -1;
        const int skin = Prefs::GetInt(key);
        // A stored place past the end of the present skin list counts as none: 3 with three skins
        // gives -1.
        return skin >= 0 && skin < int(skinKeys.size()) ? skin : -1;
    }
    const std::string key = PackAppliedSkin(origin.pack, origin.id);
    if (!Prefs::HasKey(key)) return -1;
    const std::string worn = Prefs::GetString(key);
    for (size_t i = 0; i < skinKeys.size(); ++i)
        if (skinKeys[i] == worn) return int(i);
    return -1;
}

void PackTractorKeys::Select(int index) {
    std::string chosen;
    {
        std::lock_guard<std::mutex> lock(gTractorsMutex);
        // For a shipped tractor the label stays empty, which overwrites an earlier pack choice and
        // makes Settle leave the index alone.
        if (index >= 0 && index < int(gTractors.size()) && !gTractors[size_t(index)].id.empty())
            chosen = Label(gTractors[size_t(index)]);
    }
    Prefs::Group write;
    Prefs::SetInt(keys::kSelectedTractor, index);
    Prefs::SetString(keys::kSelectedPackTractor, chosen);
}

void PackTractorKeys::Settle() {
    if (!Prefs::store()) return;
    const std::string chosen = Prefs::GetString(keys::kSelectedPackTractor);
    if (chosen.empty()) return;
    int found = -1, shipped = 0;
    {
        std::lock_guard<std::mutex> lock(gTractorsMutex);
        for (size_t i = 0; i < gTractors.size(); ++i) {
            if (gTractors[i].id.empty()) ++shipped;
            if (!gTractors[i].id.empty() && Label(gTractors[i]) == chosen) found = int(i);
        }
    }
    const int stored = Prefs::GetInt(keys::kSelectedTractor);
    // With three shipped tractors and the chosen pack absent, a stored 1 stays 1, while a stored 4
    // becomes 0.
    const int now = found >= 0 ? found : (stored >= 0 && stored < shipped ? stored : 0);
    // Only the index is rewritten; the label stays, so a later Settle can find the pack tractor
    // again.
    if (now != stored) Prefs::SetInt(keys::kSelectedTractor, now);
}

}  // namespace furrow
