#include "game/flow/SaveKeys.h"

#include <algorithm>
#include <limits>

namespace furrow::keys {

std::string ModeUnlocked(const std::string& mode) { return "Unlocked" + mode; }
std::string LevelUnlocked(const std::string& mode, int levelIndex) {
    return mode + "Unlocked" + std::to_string(levelIndex);
}
std::string VehiclePurchased(int tractorIndex) {
    return "VehiclePurchased" + std::to_string(tractorIndex);
}
std::string SkinUnlocked(const std::string& tractorName, int skinIndex) {
    return tractorName + "SkinUnlocked" + std::to_string(skinIndex);
}
std::string TractorName(int tractorIndex) { return "tractor" + std::to_string(tractorIndex); }

int32_t SaturatingAdd(int32_t balance, int64_t amount) {
    int64_t sum = int64_t(balance) + std::clamp<int64_t>(amount, std::numeric_limits<int32_t>::min() * 2LL,
                                                         std::numeric_limits<int32_t>::max() * 2LL);
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

}  // namespace furrow::keys
