/*
 * Checks how the ads manager shows, closes and reloads interstitials, using a test network whose
 * answers are chosen per test. A test settles the network settings, builds an AdsTestWorld from
 * them, starts the manager, asks for an advert and then moves time on with RunSeconds or RunUntil.
 * Results are read back from the overlay, the clock's time scale, the event counts and the load
 * request counts. Several checks sit just before and just after a delay ends, so the waits add up
 * and changing one shifts those that follow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/ads/InterAd_Calling.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// In the FailToOpen row preRoll and opens differ: an advert was loaded, so the pre-roll runs, yet
// nothing reaches the screen and the game has to be running again afterwards.
struct InterCase {
    Fill fill;
    bool preRoll;       // Show_Ad_Inter runs the pre-roll (otherwise the callback at once)
    bool opens;         // the interstitial reaches the screen
    const char* event;  // an event that must have been sent by the end
};

class InterstitialByFill : public ::testing::TestWithParam<InterCase> {};

TEST_P(InterstitialByFill, ShowAdInterNeverFailsTowardItsCaller) {
    const InterCase c = GetParam();
    AdNetworkSettings s = FastNetwork();
    Apply(s, AdFormat::Interstitial, c.fill);
    // The fill mode has to be in the settings before the world is built from them, because the
    // first load happens during start-up.
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    ASSERT_TRUE(m);

    int calls = 0;
    m->Show_Ad_Inter([&] { ++calls; }, false);
    if (!c.preRoll) {
        EXPECT_EQ(calls, 1) << "callback runs before Show_Ad_Inter returns";
        EXPECT_EQ(t.world().clock().timeScale(), 1.0f);
        EXPECT_FALSE(m->Fake_load->Loading->activeSelf());
    } else {
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(m->Fake_load->Loading->activeSelf());
        EXPECT_EQ(t.world().clock().timeScale(), 0.0f);
        // Two seconds of pre-roll plus the tenth before the callback make 2.1, so 2.2 lands just
        // past both.
        t.RunSeconds(2.2);
        EXPECT_EQ(calls, 1);
        // Running again, unless the advert it showed holds the game.
        EXPECT_EQ(t.world().clock().timeScale(), c.opens ? 0.0f : 1.0f);
        EXPECT_FALSE(m->Fake_load->Loading->activeSelf());
    }
    // The extra tenth gives a wrongly repeated callback time to show up, and in the rows without a
    // pre-roll it is the first time that passes since the request.
    t.RunSeconds(0.1);
    EXPECT_EQ(t.net->overlay() != nullptr, c.opens);
    EXPECT_EQ(AdsTestWorld::EventCount(c.event), 1) << c.event;
    EXPECT_EQ(calls, 1) << "the callback runs exactly once";
}

// NoFill and Offline leave nothing loaded, so the callback comes at once. FailToOpen still sends
// the will-display event, since the failure comes after the show request.
INSTANTIATE_TEST_SUITE_P(
    Modes, InterstitialByFill,
    ::testing::Values(InterCase{Fill::Fill, true, true, "Zintu_iAd_Displayed_H_Ecpm"},
                      InterCase{Fill::NoFill, false, false, "Zintu_iAd_NoInventery_H_Ecpm"},
                      InterCase{Fill::Offline, false, false, "ZintuInitializing"},
                      InterCase{Fill::FailToOpen, true, false, "Zintu_iAd_WillDisplay_H_Ecpm"}),
    [](const auto& testInfo) { return ToString(testInfo.param.fill); });

// Being offline does not stop the manager from counting as initialized. The check covers the whole
// request list and the banners, not just interstitials.
TEST(Interstitial, OfflineSendsNoRequestAtAll) {
    AdNetworkSettings s = FastNetwork();
    Apply(s, AdFormat::Interstitial, Fill::Offline);
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_TRUE(m->isAdNetworkInitialized);
    EXPECT_TRUE(t.net->loadRequests().empty());
    EXPECT_EQ(t.net->banners().size(), 0u);
}

TEST(Interstitial, PreRollHoldsTwoRealSecondsThenShowsAndCallsBackAfterATenth) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    ASSERT_TRUE(m->InterAdReady());

    int calls = 0;
    // Recorded inside the callback, because a check made after RunUntil returns could not tell
    // whether the advert was already up at that moment.
    bool shownAtCallback = false;
    m->Show_Ad_Inter(
        [&] {
            ++calls;
            shownAtCallback = t.net->overlay() != nullptr;
        },
        false);
    // No time has been run since the request, so both readings mark its exact moment. One clock
    // must advance by two seconds while the other stands still.
    const double start = t.world().clock().unscaledTime();
    const double gameStart = t.world().clock().time();
    EXPECT_EQ(AdsTestWorld::LineCount("ShowInt"), 1);

    // Real time passes while game time stands still.
    t.RunSeconds(1.95);
    EXPECT_EQ(t.world().clock().timeScale(), 0.0f);
    EXPECT_EQ(t.world().clock().time(), gameStart);
    EXPECT_EQ(t.net->overlay(), nullptr);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_iAd_WillDisplay_H_Ecpm"), 0);

    // The time scale is 1 only briefly, between the end of the pre-roll and the advert taking its
    // own hold. Stepping until it appears catches that gap, where a fixed wait could jump over it.
    ASSERT_TRUE(t.RunUntil([&] { return t.world().clock().timeScale() == 1.0f; }, 0.2));
    const double showAt = t.world().clock().unscaledTime();
    // The tolerance is 0.025 s, so anything from 1.975 to 2.025 s passes.
    EXPECT_NEAR(showAt - start, 2.0, 1.5 / 60);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_iAd_WillDisplay_H_Ecpm"), 1);
    EXPECT_EQ(calls, 0) << "never before the show request";

    // The advert holds the game while it is up; the hand-over comes a tenth of a real second
    // after the show all the same.
    ASSERT_TRUE(t.RunUntil([&] { return calls > 0; }, 0.5));
    // Measured in unscaled time, since the advert has stopped game time by now and a scaled delay
    // would not end until it closed.
    EXPECT_NEAR(t.world().clock().unscaledTime() - showAt, 0.1, 1.5 / 60);
    EXPECT_TRUE(shownAtCallback);
    EXPECT_EQ(t.world().clock().timeScale(), 0.0f) << "held behind the advert";
    EXPECT_FALSE(m->Fake_load->Loading->activeSelf());
    const double heldAt = t.world().clock().time();
    t.RunSeconds(1);
    EXPECT_EQ(t.world().clock().time(), heldAt);
    t.net->overlay()->Close();
    t.RunSeconds(0.5);
    EXPECT_EQ(t.world().clock().timeScale(), 1.0f);
    EXPECT_GT(t.world().clock().time(), heldAt);
}

// The pre-roll lets go of its hold only when nothing else has set the time scale meanwhile;
// otherwise the game's own last word stands (a pause stays a pause).
TEST(Interstitial, PreRollEndsWithTheTimeScaleTheGameLastSet) {
    // The scales are applied in order, 0.3 s apart, so the longest row is finished 0.6 s into the
    // two-second pre-roll. The last one decides what remains after the advert closes.
    struct Case {
        const char* what;
        std::vector<float> setDuringPreRoll;
        float after;
    };
    const Case cases[] = {
        {"nothing set it", {}, 1.0f},
        {"paused right after asking", {0.0f}, 0.0f},
        {"home, restart or next", {1.0f}, 1.0f},
        {"paused, then resumed", {0.0f, 1.0f}, 1.0f},
        {"resumed, then paused again", {1.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world per row keeps a time scale or an open advert from leaking into the next one.
        AdsTestWorld t;
        AdsManager* m = t.StartReady();
        ASSERT_TRUE(m->InterAdReady());
        m->Show_Ad_Inter(nullptr, false);
        for (float scale : c.setDuringPreRoll) {
            // Waiting first puts the change inside the running pre-roll, after it has taken its
            // hold.
            t.RunSeconds(0.3);
            t.world().clock().SetTimeScale(scale);
        }
        // Long enough even for the row that sets nothing and has used up no time yet: 2.5 s
        // against 2.1.
        t.RunSeconds(2.5);
        ASSERT_NE(t.net->overlay(), nullptr) << "the interstitial is shown either way";
        EXPECT_EQ(t.world().clock().timeScale(), 0.0f) << "held while the advert is up";
        EXPECT_FALSE(m->Fake_load->Loading->activeSelf()) << "the overlay is gone, paused or not";
        t.net->overlay()->Close();
        t.RunSeconds(0.2);
        EXPECT_EQ(t.world().clock().timeScale(), c.after);
    }
}

TEST(Interstitial, OverlappingPreRollsRunTheNewestCallbackOnce) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    int older = 0, newer = 0;
    m->Show_Ad_Inter([&] { ++older; }, false);
    t.RunSeconds(1.0);
    m->Show_Ad_Inter([&] { ++newer; }, false);
    // The second request comes at 1.0 s, so its pre-roll and callback are due by about 3.1 s.
    // Running to 4.0 s leaves room for a stray second callback or show to be counted.
    t.RunSeconds(3.0);
    EXPECT_EQ(older, 0) << "a newer request replaces the pending callback";
    EXPECT_EQ(newer, 1) << "and it runs once, not once per pre-roll";
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_iAd_WillDisplay_H_Ecpm"), 1);
}

TEST(Interstitial, FakeLoadingFinishesWithItsPanelAndTheMediumBanner) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    int calls = 0;
    // Passing true changes the ending: at 2.3 s, when the callback would otherwise have run, the
    // fake loading panel is up and the callback is still waiting.
    m->Show_Ad_Inter([&] { ++calls; }, true);
    t.RunSeconds(2.3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m->Fake_load->FakeLoading->activeSelf());
    ASSERT_TRUE(m->MediumBannerMediumEcpm);
    EXPECT_TRUE(m->MediumBannerMediumEcpm->visible());
    EXPECT_EQ(m->MediumBannerMediumEcpm->position(), AdPosition::BottomLeft);
}

TEST(Interstitial, ClosingReportsAndReloadsThreeSecondsLater) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    // Called directly, this skips the pre-roll, so 0.05 s is enough for the advert to open.
    m->ShowInterstitialAd();
    t.RunSeconds(0.05);
    ASSERT_TRUE(t.net->overlay());
    EXPECT_EQ(AdsManager::iAdStatus, AdsStatus::NotLoaded);
    const int requests = t.net->loadRequestCount(AdFormat::Interstitial);

    t.net->overlay()->Close();  // an interstitial can be closed at once
    t.RunSeconds(0.05);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_iAd_Closed_H_Ecpm"), 1);
    EXPECT_TRUE(m->Interstitial_High_Ecpm->destroyed());
    EXPECT_FALSE(m->InterAdReady());
    EXPECT_TRUE(t.world().GetSystem<AdNetwork>());
    // With the 0.05 s above this is 2.85 s after closing, still short of the reload. The next 0.3
    // s brings it to 3.15 s, past the three-second mark.
    t.RunSeconds(2.8);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Interstitial), requests);
    t.RunSeconds(0.3);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Interstitial), requests + 1);
    t.RunSeconds(0.1);
    EXPECT_TRUE(m->InterAdReady());
}

TEST(Interstitial, AFailedLoadTurnsTheOnlyTierOffForTheRun) {
    AdNetworkSettings s = FastNetwork();
    s.interstitial.fill = false;
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_EQ(AdsManager::iAdStatus, AdsStatus::NoInventory);
    EXPECT_FALSE(AdsManager::Interstitial_HighEcpm);
    EXPECT_TRUE(Log::Contains("interstitial ad failed to load an ad with error : "));
    // The network could fill again from here on, so the request count staying at 1 shows that the
    // switched-off tier blocks the retry, not the network.
    t.net->settings().interstitial.fill = true;
    t.RunSeconds(10);  // the fallback and the 3 s retry both find the tier off
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Interstitial), 1);
    EXPECT_FALSE(m->InterAdReady());
}

TEST(Interstitial, ReadyStepTwiceSendsOneRequestAndBindsOneSetOfHandlers) {
    AdNetworkSettings s = FastNetwork();
    // The name contains the core adapter's class name behind a prefix, so it is not equal to it.
    s.adapters = {{"ExampleClass." + std::string(AdNetwork::kCoreAdapterClassName), true, "Ready"}};
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_EQ(AdsTestWorld::EventCount("ZintuInitialized"), 1);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Interstitial), 1);
    ASSERT_TRUE(m->InterAdReady());
    // Handlers add up if they are bound again, and two close handlers would do the closing work
    // twice for one advert.
    EXPECT_EQ(m->Interstitial_High_Ecpm->OnAdFullScreenContentClosed.count(), 1u);
    EXPECT_EQ(m->appStateSubscriptions(), 1);
}

}  // namespace
}  // namespace furrow::test
