/*
 * Checks when rewarded adverts pay and when they load again, and how app-open adverts follow the
 * app's return to the foreground. Show_Ad_Reward alternates between the rewarded ad and the
 * rewarded interstitial, and the turn passes even if nothing could be shown, so the order of calls
 * decides which format a test meets. The rewarded ad pays once it has been watched long enough,
 * while the rewarded interstitial pays on closing. Tests count callbacks, events and load requests
 * after running time forward, and close the overlay by hand.
 */
#include <gtest/gtest.h>

#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// Ready and opens differ in the FailToOpen rows: the advert is loaded and reported ready but never
// appears, so nothing is paid. Pays equals opens in these rows because the test watches each
// opened advert to the end.
struct RewardCase {
    AdFormat format;
    Fill fill;
    bool ready;  // IsRewardAdReady after start-up (the other format never fills here)
    bool opens;  // the chosen advert reaches the screen
    bool pays;   // watched to the end and closed: the reward is granted
};

class RewardedByFill : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardedByFill, WatchedToTheEndPaysOnceOrNothingHappens) {
    const RewardCase c = GetParam();
    const AdFormat other =
        c.format == AdFormat::Rewarded ? AdFormat::RewardedInterstitial : AdFormat::Rewarded;
    AdNetworkSettings s = FastNetwork();
    // Readiness is true if either format is loaded, so the other one is kept empty here; otherwise
    // it would hide a missing advert of the format under test.
    s.format(other).fill = false;
    Apply(s, c.format, c.fill);
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_EQ(m->IsRewardAdReady(), c.ready);

    m->a = c.format == AdFormat::Rewarded ? 0 : 1;
    int paid = 0;
    m->Show_Ad_Reward([&] { ++paid; });
    EXPECT_EQ(m->a, c.format == AdFormat::Rewarded ? 1 : 0) << "the turn passes either way";
    t.RunSeconds(0.05);
    // This has to be a fatal check, because the block below uses the overlay without testing it
    // again.
    ASSERT_EQ(t.net->overlay() != nullptr, c.opens);
    if (c.opens) {
        EXPECT_EQ(t.net->overlay()->format(), c.format);
        // Together with the 0.05 s above the advert has been up for about five seconds, enough for
        // the reward to count as earned before it is closed.
        t.RunSeconds(5.1);
        EXPECT_TRUE(t.net->overlay()->rewardEarned());
        t.net->overlay()->Close();
    }
    // Rows that must not pay need this wait too, so that a late callback would still be counted.
    t.RunSeconds(1);
    EXPECT_EQ(paid, c.pays ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RewardedByFill,
    ::testing::Values(
        RewardCase{AdFormat::Rewarded, Fill::Fill, true, true, true},
        RewardCase{AdFormat::Rewarded, Fill::NoFill, false, false, false},
        RewardCase{AdFormat::Rewarded, Fill::Offline, false, false, false},
        RewardCase{AdFormat::Rewarded, Fill::FailToOpen, true, false, false},
        RewardCase{AdFormat::RewardedInterstitial, Fill::Fill, true, true, true},
        RewardCase{AdFormat::RewardedInterstitial, Fill::NoFill, false, false, false},
        RewardCase{AdFormat::RewardedInterstitial, Fill::Offline, false, false, false},
        RewardCase{AdFormat::RewardedInterstitial, Fill::FailToOpen, true, false, false}),
    [](const auto& testInfo) {
        // Both formats use the same four fill modes, and test names within a suite must be unique,
        // so the format goes in front.
        return std::string(testInfo.param.format == AdFormat::Rewarded ? "Rewarded_"
                                                                       : "RewardedInterstitial_") +
               ToString(testInfo.param.fill);
    });

TEST(Rewarded, ClosedEarlyTheRewardedInterstitialStillPaysAndTheRewardedAdDoesNot) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    int paid = 0;

    m->Show_Ad_Reward([&] { ++paid; });  // a = 0: the rewarded ad
    t.RunSeconds(1);
    ASSERT_TRUE(t.net->overlay());
    t.net->overlay()->Close();
    // Both callbacks raise the same counter, so the final count of 1 also proves that this first
    // showing did not pay later on.
    t.RunSeconds(1);
    EXPECT_EQ(paid, 0) << "a rewarded ad pays only when the reward is earned";

    m->Show_Ad_Reward([&] { ++paid; });  // a = 1: the rewarded interstitial
    t.RunSeconds(1);
    ASSERT_TRUE(t.net->overlay());
    EXPECT_EQ(t.net->overlay()->format(), AdFormat::RewardedInterstitial);
    // The reward is not yet earned after one second, which shows that the payment below comes from
    // closing alone.
    EXPECT_FALSE(t.net->overlay()->rewardEarned());
    t.net->overlay()->Close();
    t.RunSeconds(1);
    EXPECT_EQ(paid, 1) << "the rewarded interstitial pays on closing, watched or not";
    // Ten more seconds cover the reload that follows a close, which must neither pay again nor
    // show another advert.
    t.RunSeconds(10);
    EXPECT_EQ(paid, 1) << "one showing pays once";
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_riAd_Displayed_H_Ecpm"), 1);
}

// What the advert's card says before the player closes it early is what closing does: the
// rewarded ad pays only once watched, the rewarded interstitial pays at its close.
TEST(Rewarded, TheCardSaysWhatClosingEarlyDoes) {
    const struct {
        AdFormat format;
        const char* says;
        bool pays;
    } cases[] = {
        {AdFormat::Rewarded, "closing now earns nothing", false},
        {AdFormat::RewardedInterstitial, "the reward comes when this advert closes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.format));
        AdsTestWorld t;
        AdsManager* m = t.StartReady();
        m->a = c.format == AdFormat::Rewarded ? 0 : 1;
        int paid = 0;
        m->Show_Ad_Reward([&] { ++paid; });
        t.RunSeconds(1);
        ASSERT_TRUE(t.net->overlay());
        ASSERT_EQ(t.net->overlay()->format(), c.format);
        ServiceWidgets widgets;
        t.net->AddWidgets(widgets);
        ASSERT_EQ(widgets.cards.size(), 1u);
        // Read while the advert is still up, since the text is a promise about a close that has
        // not happened yet.
        const std::string status = widgets.cards[0].status;
        EXPECT_NE(status.find(c.says), std::string::npos) << status;
        // The wording of the other format must be absent as well: a paying card may not say
        // "nothing", and a card that pays nothing may not say "reward comes".
        EXPECT_EQ(status.find(c.pays ? "nothing" : "reward comes"), std::string::npos) << status;
        t.net->overlay()->Close();
        t.RunSeconds(1);
        EXPECT_EQ(paid, c.pays ? 1 : 0);
    }
}

TEST(Rewarded, EachCloseLoadsTheNextAdvertAtOnce) {
    AdsTestWorld t;
    AdsManager* m = t.StartReady();
    // Two rounds of two turns show each format twice, starting with the rewarded ad.
    for (int round = 0; round < 2; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            int paid = 0;
            ASSERT_TRUE(m->IsRewardAdReady());
            m->Show_Ad_Reward([&] { ++paid; });
            // Watched past the five-second mark, so the rewarded ad pays on its turns as well as
            // the rewarded interstitial.
            t.RunSeconds(5.2);
            ASSERT_TRUE(t.net->overlay()) << "round " << round << " turn " << turn;
            t.net->overlay()->Close();
            t.RunSeconds(0.1);
            EXPECT_EQ(paid, 1) << "round " << round << " turn " << turn;
        }
    }
    // One load at start-up plus one after each of the two closes makes 3 per format. A missing
    // reload or a doubled one would both change the number.
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_rAd_LoadRequest_H_Ecpm"), 3);
    EXPECT_EQ(AdsTestWorld::EventCount("Zintu_riAd_LoadRequest_H_Ecpm"), 3);
}

TEST(Rewarded, OnlyOneFormatLoadedEveryOtherRequestDoesNothing) {
    AdNetworkSettings s = FastNetwork();
    s.rewarded.fill = false;
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_TRUE(m->IsRewardAdReady());
    int paid = 0;
    // This call shows nothing but still uses up the turn, which is why the same call just below
    // reaches the format that did load.
    m->Show_Ad_Reward([&] { ++paid; });  // rewarded ad: not loaded
    t.RunSeconds(0.1);
    EXPECT_EQ(t.net->overlay(), nullptr);
    m->Show_Ad_Reward([&] { ++paid; });  // rewarded interstitial: shows
    t.RunSeconds(0.1);
    ASSERT_TRUE(t.net->overlay());
    t.net->overlay()->Close();
    t.RunSeconds(0.1);
    EXPECT_EQ(paid, 1);
}

TEST(Rewarded, WithItsTierOffTheRewardedAdKeepsThePreviousCallback) {
    AdNetworkSettings s = FastNetwork();
    s.rewarded.fill = false;
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    // The failed load at start-up has already turned this tier off, and the rest of the test
    // depends on that.
    ASSERT_FALSE(AdsManager::RewardVideo_High_Ecpm);
    int first = 0, second = 0;
    m->ShowRewardedInterstitialAd([&] { ++first; });
    t.RunSeconds(0.1);
    // Made while the rewarded interstitial is on screen. If this call stored its callback before
    // noticing that the tier is off, closing the open advert would pay the wrong one.
    m->ShowRewardedAd([&] { ++second; });
    t.net->overlay()->Close();
    t.RunSeconds(0.1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(Rewarded, FailedToOpenKeepsTheObjectAndTriesItAgain) {
    AdNetworkSettings s = FastNetwork();
    s.rewardedInterstitial.failToOpen = true;
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    m->ShowRewardedInterstitialAd(nullptr);
    t.RunSeconds(0.1);
    EXPECT_TRUE(Log::Contains("Rewarded interstitial ad failed to open full screen content"));
    EXPECT_EQ(t.net->overlay(), nullptr);
    // The status says not loaded although the object is kept and still reported ready, so
    // readiness cannot be read from the status alone.
    EXPECT_EQ(AdsManager::riAdStatus, AdsStatus::NotLoaded);
    EXPECT_TRUE(m->rewardedInterstitialAd);
    EXPECT_TRUE(m->IsRewardedInterstitialAdReady());
    // Changed on the running network, so the same advert object gets a second chance to open.
    t.net->settings().rewardedInterstitial.failToOpen = false;
    m->ShowRewardedInterstitialAd(nullptr);
    t.RunSeconds(0.1);
    ASSERT_TRUE(t.net->overlay());
    // The count is still the single start-up load, which proves that the second attempt reused the
    // kept advert and did not fetch a new one.
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::RewardedInterstitial), 1);
}

TEST(AppOpen, ShowsOnReturnToTheForegroundAndReloadsTwoSecondsAfterClosing) {
    AdsTestWorld t;
    // StartServices is used here so that a foreground notice can arrive before the manager is
    // ready to hear it.
    AdsManager* m = t.StartServices();
    t.net->NotifyAppState(AppState::Foreground);  // before ready: nobody listens
    // Gives start-up and the first app-open load time to finish. The overlay must stay empty, so
    // the early notice was not saved up for later.
    t.RunSeconds(1.2);
    EXPECT_EQ(t.net->overlay(), nullptr);
    ASSERT_TRUE(m->appOpenAd);

    t.net->NotifyAppState(AppState::Background);
    t.net->NotifyAppState(AppState::Foreground);
    // The second notice must not present the advert again; such an attempt would leave the failure
    // text that is checked for below.
    t.net->NotifyAppState(AppState::Foreground);  // a second return before it opened
    t.RunSeconds(0.05);
    ASSERT_TRUE(t.net->overlay());
    EXPECT_EQ(t.net->overlay()->format(), AdFormat::AppOpen);
    EXPECT_TRUE(m->isShowingAd);
    EXPECT_FALSE(Log::Contains("Failed to present the ad"));

    t.net->overlay()->Close();
    t.RunSeconds(0.05);
    EXPECT_FALSE(m->appOpenAd);
    EXPECT_FALSE(m->isShowingAd);
    const int loads = t.net->loadRequestCount(AdFormat::AppOpen);
    // With the 0.05 s above this is 1.95 s after closing, just before the reload is due. The next
    // 0.2 s reaches 2.15 s, where exactly one new request must have gone out.
    t.RunSeconds(1.9);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::AppOpen), loads);
    t.RunSeconds(0.2);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::AppOpen), loads + 1);
}

TEST(AppOpen, ForegroundWithoutAnAdDoesNothingAndLoadsNothing) {
    AdNetworkSettings s = FastNetwork();
    s.appOpen.fill = false;
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_TRUE(Log::Contains("Failed to load the ad. (reason: "));
    EXPECT_FALSE(m->appOpenAd);
    t.net->NotifyAppState(AppState::Foreground);
    // Three seconds outlast the two-second reload delay that follows a close, so a reload wrongly
    // started by the foreground notice would raise the count above the one start-up request.
    t.RunSeconds(3);
    EXPECT_EQ(t.net->overlay(), nullptr);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::AppOpen), 1);
}

}  // namespace
}  // namespace furrow::test
