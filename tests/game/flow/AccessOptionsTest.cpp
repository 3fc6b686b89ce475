/*
 * Stores accessibility options and checks that they reach the canvas scale, tween animations, the
 * accelerate switch and the level time. Values travel from Prefs through ApplyStoredSettings at
 * start, or through StoreValue when a settings row changes. Those targets hold process-wide state,
 * so the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/flow/AccessOptions.h"
#include "game/flow/SaveKeys.h"
#include "game/settings/SettingsPages.h"
#include "platform/input/AccelerateSwitch.h"
#include "platform/store/Store.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"

namespace furrow {
namespace {

// Each test gets an empty in-memory store, so no saved option carries over.
struct AccessOptionsTest : ::testing::Test {
    std::unique_ptr<Store> store = Store::InMemory();
    AccessOptionsTest() { Prefs::Use(store.get()); }
    ~AccessOptionsTest() override {
        // Prefs lets go of the store here, before the member that owns it is destroyed.
        Prefs::Use(nullptr);
        Canvas::SetUserScale(1);
        TweenAnimation::SetStill(false);
        AccelerateSwitch::SetToggles(false);
    }
};

TEST_F(AccessOptionsTest, AFreshGameHasEveryOptionOff) {
    ApplyStoredSettings();
    EXPECT_EQ(AccessOptions::UiScalePercent(), 100);
    EXPECT_FALSE(AccessOptions::ReducedMotion());
    EXPECT_FALSE(AccessOptions::AccelerateToggles());
    EXPECT_FALSE(AccessOptions::EasyTime());
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1);
    EXPECT_FALSE(TweenAnimation::Still());
    EXPECT_FALSE(AccelerateSwitch::Toggles());
    EXPECT_FLOAT_EQ(AccessOptions::LevelSeconds(60), 60);
}

// What was stored is what the next start applies; a value no row writes counts as unset.
TEST_F(AccessOptionsTest, StoredValuesAreAppliedAtStart) {
    Prefs::SetInt(keys::kUiScale, 125);
    Prefs::SetInt(keys::kReducedMotion, 1);
    Prefs::SetInt(keys::kAccelerateToggle, 1);
    Prefs::SetInt(keys::kEasyTime, 1);
    ApplyStoredSettings();
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1.25f);
    EXPECT_TRUE(TweenAnimation::Still());
    EXPECT_TRUE(AccelerateSwitch::Toggles());
    // Easy time gives half as much again: 60 s becomes 90 s.
    EXPECT_FLOAT_EQ(AccessOptions::LevelSeconds(60), 90);

    // 74 and 151 lie just outside the accepted 75 to 150. The getter itself falls back to 100,
    // without settings being applied again.
    for (int bad : {0, 74, 151, -100}) {
        Prefs::SetInt(keys::kUiScale, bad);
        EXPECT_EQ(AccessOptions::UiScalePercent(), 100) << bad;
    }
    // A switch counts as on only for a value it could have written, so 7 reads as off.
    Prefs::SetInt(keys::kEasyTime, 7);
    EXPECT_FALSE(AccessOptions::EasyTime());
}

// The ACCESS page's rows store onto their steps and range and apply at once.
TEST_F(AccessOptionsTest, TheSettingsRowsStoreAndApply) {
    const SettingsPage* access = nullptr;
    for (const SettingsPage& p : SettingsPages())
        if (p.name == "access") access = &p;
    ASSERT_NE(access, nullptr);
    // An unknown name records a failure, then returns the first row so that the reference stays
    // valid.
    const auto row = [access](const std::string& name) -> const SettingOption& {
        for (const SettingOption& o : access->options)
            if (o.name == name) return o;
        ADD_FAILURE() << name;
        return access->options.front();
    };
    // 400 is clamped to the top of the range. Below, 110 goes to 100 because that is nearer than
    // 125, and 10 is raised to 75.
    EXPECT_EQ(StoreValue(row("UiScale"), 400), 150);
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 1.5f);
    EXPECT_EQ(StoreValue(row("UiScale"), 110), 100) << "onto the 25 % steps";
    EXPECT_EQ(StoreValue(row("UiScale"), 10), 75);
    EXPECT_FLOAT_EQ(Canvas::UserScale(), 0.75f);
    StoreValue(row("ReducedMotion"), 1);
    EXPECT_TRUE(TweenAnimation::Still());
    StoreValue(row("AccelerateToggle"), 1);
    EXPECT_TRUE(AccelerateSwitch::Toggles());
    EXPECT_EQ(row("AccelerateToggle").Caption(1), "Toggle");
    StoreValue(row("EasyTime"), 1);
    EXPECT_TRUE(AccessOptions::EasyTime());
    EXPECT_EQ(Prefs::GetInt(keys::kEasyTime), 1);
}

}  // namespace
}  // namespace furrow
