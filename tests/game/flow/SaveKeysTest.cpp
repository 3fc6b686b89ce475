/*
 * Pins the text of the save keys and the arithmetic on the coin balance. The keys are compared
 * with literal strings, since a changed prefix, order or number format would no longer find values
 * stored under the old key. The coin cases run a 32-bit balance against 64-bit amounts up to both
 * ends of their ranges.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/flow/SaveKeys.h"

namespace furrow::keys {
namespace {

TEST(SaveKeys, BuildersConcatenateInPlainDecimal) {
    struct Case {
        std::string built, expected;
    };
    const Case cases[] = {
        {ModeUnlocked(kFarming), "Unlockedfarming"},
        {ModeUnlocked(kFreeMode), "Unlockedfreemode"},
        {LevelUnlocked(kCheckpoint, 9), "checkpointUnlocked9"},
        {LevelUnlocked(kFarming, 0), "farmingUnlocked0"},
        {LevelUnlocked(kTransport, 10), "transportUnlocked10"},
        {VehiclePurchased(0), "VehiclePurchased0"},
        {VehiclePurchased(4), "VehiclePurchased4"},
        {SkinUnlocked(TractorName(0), 0), "tractor0SkinUnlocked0"},
        {SkinUnlocked(TractorName(4), 12), "tractor4SkinUnlocked12"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(SaveKeys, CoinsSaturateAtThe32BitLimitsInsteadOfWrapping) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // Adding this to a positive balance overflows even 64 bits, so widening the balance is not
    // enough by itself. -kHuge - 1 is the lowest 64-bit value.
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max();
    struct Case {
        int32_t balance;
        int64_t amount;
        int32_t expected;
    };
    const Case cases[] = {
        {100, 300, 400},
        {500, -200, 300},
        {100, -300, -200},  // buying checks the balance; the sum itself is plain arithmetic
        {kMax - 10, 10, kMax},
        {kMax - 10, 11, kMax},
        {kMax, 1, kMax},
        {kMax, kHuge, kMax},
        {kMin, kHuge, kMax},
        {-5, kMax, kMax - 5},
        {kMin + 10, -10, kMin},
        {kMin + 10, -11, kMin},
        {kMin, -1, kMin},
        {kMin, -kHuge - 1, kMin},
        {kMax, -kHuge - 1, kMin},
        {kMax, int64_t(kMin), -1},
        {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaturatingAdd(c.balance, c.amount), c.expected) << c.balance << " + " << c.amount;
}

}  // namespace
}  // namespace furrow::keys
