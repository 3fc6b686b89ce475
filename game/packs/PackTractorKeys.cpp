#include "game/packs/PackTractorKeys.h"

#include <mutex>

#include "game/flow/SaveKeys.h"
#include "platform/store/Store.h"

namespace furrow {
namespace {

std::mutex gTractorsMutex;
std::vector<TractorOrigin> gTractors;

std::string Label(const TractorOrigin& o) { return o.pack + "/" + o.id; }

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

void PackTractorKeys::Select(int index) {
    std::string chosen;
    {
        std::lock_guard<std::mutex> lock(gTractorsMutex);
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
    const int now = found >= 0 ? found : (stored >= 0 && stored < shipped ? stored : 0);
    if (now != stored) Prefs::SetInt(keys::kSelectedTractor, now);
}

}  // namespace furrow
