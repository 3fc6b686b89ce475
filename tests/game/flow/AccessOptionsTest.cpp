#include "game/flow/AccessOptions.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/flow/SaveKeys.h"
#include "platform/input/AccelerateSwitch.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"

namespace furrow {
namespace {

struct AccessOptionsTest : ::testing::Test {
    std::unique_ptr<Store> store = Store::InMemory();
    AccessOptionsTest() { Prefs::Use(store.get()); }
    ~AccessOptionsTest() override {
        Prefs::Use(nullptr);
        Canvas::SetUserScale(1);
        TweenAnimation::SetStill(false);
        AccelerateSwitch::SetToggles(false);
    }
};

TEST_F(AccessOptionsTest, AFreshGameHasEveryOptionOff) {
    AccessOptions::ApplyStored();
    EXPECT_EQ(AccessOptions::UiScalePercent(), 100);
    EXPECT_FALSE(AccessOptions::ReducedMotion());
    EXPECT_FALSE(AccessOptions::AccelerateToggles());
    EXPECT_FALSE(AccessOptions::EasyTime());
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1);
    EXPECT_FLOAT_EQ(AccessOptions::LevelSeconds(60), 60);
}

// What was stored is what the next start applies; a value no setter writes counts as unset.
TEST_F(AccessOptionsTest, StoredValuesAreAppliedAtStart) {
    Prefs::SetInt(keys::kUiScale, 125);
    Prefs::SetInt(keys::kReducedMotion, 1);
    Prefs::SetInt(keys::kAccelerateToggle, 1);
    Prefs::SetInt(keys::kEasyTime, 1);
    AccessOptions::ApplyStored();
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1.25f);
    EXPECT_TRUE(TweenAnimation::Still());
    EXPECT_TRUE(AccelerateSwitch::Toggles());
    EXPECT_FLOAT_EQ(AccessOptions::LevelSeconds(60), 90);

    for (int bad : {0, 74, 151, -100}) {
        Prefs::SetInt(keys::kUiScale, bad);
        EXPECT_EQ(AccessOptions::UiScalePercent(), 100) << bad;
    }
    Prefs::SetInt(keys::kEasyTime, 7);
    EXPECT_FALSE(AccessOptions::EasyTime());
}

TEST_F(AccessOptionsTest, SettersStoreClampedValuesAndApplyAtOnce) {
    AccessOptions::SetUiScalePercent(400);
    EXPECT_EQ(Prefs::GetInt(keys::kUiScale), 150);
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1.5f);
    AccessOptions::SetUiScalePercent(10);
    EXPECT_EQ(Prefs::GetInt(keys::kUiScale), 75);
    AccessOptions::SetReducedMotion(true);
    EXPECT_TRUE(TweenAnimation::Still());
    AccessOptions::SetAccelerateToggles(true);
    EXPECT_TRUE(AccelerateSwitch::Toggles());
    AccessOptions::SetEasyTime(true);
    EXPECT_EQ(Prefs::GetInt(keys::kEasyTime), 1);
    AccessOptions::SetReducedMotion(false);
    EXPECT_FALSE(TweenAnimation::Still());
}

}  // namespace
}  // namespace furrow
