/*
 * Builds the saved-game keys that contain a mode, action, name or index, and adds coins without
 * overflow. Values are found again by these exact texts, so changing one cuts existing saves off
 * from what they hold.
 */
#include "game/flow/SaveKeys.h"

#include <limits>

namespace furrow::keys {

std::string ModeUnlocked(const std::string& mode) { return "Unlocked" + mode; }
std::string LevelUnlocked(const std::string& mode, int levelIndex) {
    return mode + "Unlocked" + std::to_string(levelIndex);
}
std::string KeyBinding(const std::string& action) {
    std::string key = "Keys" + action;
    // Index 4 is the first letter after "Keys"; the size check covers an empty action. Only a-z is
    // raised, so "accelerate" and "Accelerate" share one key.
    if (key.size() > 4 && key[4] >= 'a' && key[4] <= 'z') key[4] = char(key[4] - 'a' + 'A');
    return key;
}

std::string VehiclePurchased(int tractorIndex) {
    return "VehiclePurchased" + std::to_string(tractorIndex);
}
std::string SkinUnlocked(const std::string& tractorName, int skinIndex) {
    return tractorName + "SkinUnlocked" + std::to_string(skinIndex);
}
std::string TractorName(int tractorIndex) { return "tractor" + std::to_string(tractorIndex); }
std::string AppliedSkin(int tractorIndex) { return TractorName(tractorIndex) + "AppliedSkin"; }

int32_t SaturatingAdd(int32_t balance, int64_t amount) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    // Compared before adding, in 64 bits, so that no amount can overflow the sum itself.
    if (amount > kMax - balance) return int32_t(kMax);
    // The same test at the lower end: with a balance of -2147483600 the room left is -48, so
    // adding -100 gives the minimum.
    if (amount < kMin - balance) return int32_t(kMin);
    return int32_t(balance + amount);
}

}  // namespace furrow::keys
