/*
 * Tests the ad manager's three banner slots, two small and one medium, from loading through
 * showing, hiding and tapping. A slot first asks for its medium-tier unit and, if that has no
 * fill, creates a second view for its low-tier unit; a later show then uses the view of the tier
 * it ended in. The tier flags and the medium banner's status are static, while the views are
 * reached through the manager instance. Layout changes and ad callbacks are checked after 0.05 s,
 * which is three frames.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsConfig.h"
#include "platform/ads_sdk/BannerView.h"
#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// Which units of a slot fill decides which tier it ends in.
struct SlotCase {
    const char* name;
    // Each flag covers that tier's units in the three slots together, so the slots are expected to
    // behave alike.
    bool mediumFills, lowFills;
    bool lowTier;         // the slot ends in its low tier
    bool loaded;          // the slot's loaded flag at the end
    AdsStatus status;     // the medium banner's status at the end
    int bigBannerEvents;  // medium-banner load/loaded/no-inventory events sent
};

class BannerSlotFallback : public ::testing::TestWithParam<SlotCase> {};

TEST_P(BannerSlotFallback, MediumTierFallsBackToLowOnce) {
    const SlotCase c = GetParam();
    AdsConfig config;  // the production units the services scene uses
    std::string error;
    // The unit ids are needed first, because the no-fill list must be complete before the world
    // takes the settings.
    ASSERT_TRUE(LoadAdsConfig(DefaultAdsConfigFile(), config, error)) << error;
    const AD_IDs& ids = config.production;

    AdNetworkSettings s = FastNetwork();
    // Refusal is set per unit, as both tiers share the Banner format and a format-wide setting
    // would stop them together.
    for (const std::string* u : {&ids.Banner_1_ME, &ids.Banner_2_ME, &ids.Big_Banner_ME})
        if (!c.mediumFills) s.noFillUnits.insert(*u);
    for (const std::string* u : {&ids.Banner_1_LE, &ids.Banner_2_LE, &ids.Big_Banner_LE})
        if (!c.lowFills) s.noFillUnits.insert(*u);
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();

    // These flags say that the low tier was tried, not that it filled: in NoneFills they are true
    // while the ready checks are false.
    EXPECT_EQ(AdsManager::FirstBanner_Low_Ecpm, c.lowTier);
    EXPECT_EQ(AdsManager::SecondBanner_Low_Ecpm, c.lowTier);
    EXPECT_EQ(AdsManager::Big_Banner_LE, c.lowTier);
    EXPECT_EQ(m->IsBanner_1Ready(), c.loaded);
    EXPECT_EQ(m->IsBanner_2Ready(), c.loaded);
    EXPECT_EQ(m->IsBanner_MReady(), c.loaded);
    EXPECT_EQ(AdsManager::mediumBannerStatus, c.status);
    // Both views of a slot exist after a fall-back; nothing loads a third time.
    EXPECT_EQ(bool(m->SmallBanner_L_Low_ECPM), c.lowTier);
    EXPECT_EQ(bool(m->MediumBannerLowEcpm), c.lowTier);
    // Three slots with one request each give 3; a fall-back adds one per slot, giving 6.
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Banner), c.lowTier ? 6 : 3);

    // MediumFills sends a request and a loaded event, so 2. LowFills sends request and
    // no-inventory for the medium tier, then request and loaded for the low tier, so 4. NoneFills
    // also gives 4, ending in a second no-inventory.
    int bigEvents = 0;
    for (const char* e :
         {"Zintu_MB_LoadRequest_M_Ecpm", "Zintu_MB_LoadRequest_L_Ecpm", "Zintu_MB_Loaded_M_Ecpm",
          "Zintu_MB_Loaded_L_Ecpm", "Zintu_MB_NoInventory_M_Ecpm", "Zintu_MB_NoInventory_L_Ecpm"})
        bigEvents += AdsTestWorld::EventCount(e);
    EXPECT_EQ(bigEvents, c.bigBannerEvents);
    // Five idle seconds show that a slot whose tiers both failed does not retry in that time.
    t.RunSeconds(5);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Banner), c.lowTier ? 6 : 3);

    // A show uses the active tier's view; a hide hides both.
    m->Show_Banner1(AdPosition::TopLeft);
    // In NoneFills this is the low view, which becomes visible on request although its load
    // failed.
    BannerView* active =
        (c.lowTier ? m->SmallBanner_L_Low_ECPM : m->SmallBanner_L_Medium_Ecpm).get();
    EXPECT_TRUE(active->visible());
    EXPECT_EQ(active->position(), AdPosition::TopLeft);
    if (c.lowTier) {
        EXPECT_FALSE(m->SmallBanner_L_Medium_Ecpm->visible());
    }
    m->Hide_BannerAd1();
    EXPECT_FALSE(m->SmallBanner_L_Medium_Ecpm->visible());
    // The low view is null unless the slot fell back, so it must not be dereferenced without this
    // test.
    if (c.lowTier) {
        EXPECT_FALSE(m->SmallBanner_L_Low_ECPM->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, BannerSlotFallback,
    ::testing::Values(SlotCase{"MediumFills", true, true, false, true, AdsStatus::Loaded, 2},
                      SlotCase{"LowFills", false, true, true, true, AdsStatus::Loaded, 4},
                      SlotCase{"NoneFills", false, false, true, false, AdsStatus::NotLoaded, 4}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(BannerSlots, MenuAndGameplayLayouts) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    // The menu uses one small banner, the left slot moved to Top, and hides the right one.
    // Gameplay puts the left slot back in its corner and shows both.
    m->MainMenuBanner(true);
    EXPECT_EQ(m->SmallBanner_L_Medium_Ecpm->position(), AdPosition::TopLeft) << "applied later";
    t.RunSeconds(0.05);
    EXPECT_EQ(AdsTestWorld::LineCount("MainMenu"), 1);
    EXPECT_TRUE(m->SmallBanner_L_Medium_Ecpm->visible());
    EXPECT_EQ(m->SmallBanner_L_Medium_Ecpm->position(), AdPosition::Top);
    EXPECT_FALSE(m->SmallBanner_R_Medium_Ecpm->visible());

    m->MainMenuBanner(false);
    t.RunSeconds(0.05);
    EXPECT_EQ(m->SmallBanner_L_Medium_Ecpm->position(), AdPosition::TopLeft);
    EXPECT_TRUE(m->SmallBanner_R_Medium_Ecpm->visible());
    EXPECT_EQ(m->SmallBanner_R_Medium_Ecpm->position(), AdPosition::TopRight);
}

TEST(BannerSlots, MediumBannerStaysHiddenUntilAskedAndReportsItsShow) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    ASSERT_TRUE(m->MediumBannerMediumEcpm);
    EXPECT_FALSE(m->MediumBannerMediumEcpm->visible());
    EXPECT_TRUE(m->SmallBanner_L_Medium_Ecpm->visible()) << "small banners are left as created";
    m->Show_BannerAd_Medium(AdPosition::BottomLeft);
    EXPECT_TRUE(m->MediumBannerMediumEcpm->visible());
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_MB_ShowCall_M_Ecpm"), 1);
    m->Hide_BannerAd_Medium();
    EXPECT_FALSE(m->MediumBannerMediumEcpm->visible());
}

TEST(BannerSlots, ShowBeforeInitialisationOnlyHides) {
    AdsTestWorld t;
    AdsManager* m = t.StartServices();
    m->Show_Banner1(AdPosition::Top);
    m->Show_BannerAd_Medium(AdPosition::BottomLeft);
    // No view exists yet, so the calls above had to cope with empty pointers and must not report a
    // show.
    EXPECT_FALSE(m->SmallBanner_L_Medium_Ecpm);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_MB_ShowCall_M_Ecpm"), 0);
}

TEST(BannerSlots, OutcomeNeverArrivesBeforeItsHandlersEvenWithoutLatency) {
    AdNetworkSettings s = FastNetwork();
    s.banner.latency = {0, 0};  // answered in the very queue that attaches the handlers
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_TRUE(m->IsBanner_1Ready());
    EXPECT_TRUE(m->IsBanner_MReady());
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_MB_Loaded_M_Ecpm"), 1);
}

TEST(BannerSlots, TappedMediumBannerReportsItsFullScreenContent) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    m->Show_BannerAd_Medium(AdPosition::BottomLeft);
    m->MediumBannerMediumEcpm->Click();
    t.RunSeconds(0.05);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_MB_Displayed_M_Ecpm"), 1);
    // Asserted rather than expected, since the next line dereferences the overlay.
    ASSERT_TRUE(t.net->overlay());
    t.net->overlay()->Close();
    t.RunSeconds(0.05);
    EXPECT_EQ(t.net->overlay(), nullptr);
    EXPECT_EQ(AdsTestWorld::LineCount("Banner view full screen content closed."), 1);
}

}  // namespace
}  // namespace furrow::test
