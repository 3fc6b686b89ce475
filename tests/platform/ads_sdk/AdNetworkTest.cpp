/*
 * Runs the simulated advert network inside a world and checks what its callers see, from load
 * outcomes through full-screen showing to rewards. Loads, initialisation and app state changes are
 * answered while frames run, not inside the call, so the tests make a request, step the world and
 * then look at what the callbacks recorded. Quick supplies settings with a one-frame latency, and
 * LoadOutcome reduces five differently shaped load calls to one number so that a single
 * parameterised test covers every format. Device reachability is global and is put back by
 * Offline, while the network itself belongs to its test's world.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/ads_sdk/AppOpenAd.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/ads_sdk/RewardedAd.h"
#include "platform/ads_sdk/RewardedInterstitialAd.h"
#include "platform/content/ContentFolder.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"

namespace furrow {
namespace {

// Default settings with each latency cut to one frame and no seconds, so a request is answered
// well within the two frames that many tests run.
AdNetworkSettings Quick() {
    AdNetworkSettings s = AdNetworkSettings::Defaults();
    s.initLatency = {1, 0};
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        s.format(f).latency = {1, 0};
    return s;
}

// Scope guard for the global reachability. The destructor restores the connection whether or not
// it was cut, so even a failed assertion that leaves the scope cannot take later cases offline.
struct Offline {
    explicit Offline(bool on) {
        if (on) Reachability::Set(NetworkReachability::NotReachable);
    }
    ~Offline() { Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork); }
};

// Loads one advert of `format` and returns the error code it answered with (-1: loaded).
int LoadOutcome(World& world, AdNetwork& net, AdFormat format, const std::string& unit) {
    // Stays empty until a callback answers, which lets the function return -2 for a request that
    // got no answer, apart from -1 for loaded and the error's own code.
    std::optional<int> outcome;
    // The error is read only when ok is false, so a successful load may pass a null pointer.
    auto done = [&](bool ok, const AdError* e) { outcome = ok ? -1 : e->code; };
    switch (format) {
        // The banner reports through events on the view instead of a load callback. The view lives
        // only in this block, so the frames have to run here, before it is destroyed, rather than
        // after the switch.
        case AdFormat::Banner: {
            auto view = BannerView::Create(net, unit, AdSize::Banner, AdPosition::Top);
            view->OnBannerAdLoaded.Add([&] { done(true, nullptr); });
            view->OnBannerAdLoadFailed.Add([&](const AdError& e) { done(false, &e); });
            view->LoadAd({});
            world.RunFrames(2);
            return outcome.value_or(-2);
        }
        // This and the remaining formats hand the callback a pointer to the advert, and a null one
        // means the load failed.
        case AdFormat::Interstitial:
            InterstitialAd::Load(net, unit, {},
                                 [&](auto ad, const AdError* e) { done(bool(ad), e); });
            break;
        case AdFormat::Rewarded:
            RewardedAd::Load(net, unit, {}, [&](auto ad, const AdError* e) { done(bool(ad), e); });
            break;
        case AdFormat::RewardedInterstitial:
            RewardedInterstitialAd::Load(net, unit, {},
                                         [&](auto ad, const AdError* e) { done(bool(ad), e); });
            break;
        case AdFormat::AppOpen:
            AppOpenAd::Load(net, unit, ScreenOrientation::LandscapeLeft, {},
                            [&](auto ad, const AdError* e) { done(bool(ad), e); });
            break;
    }
    // The callbacks refer to locals of this function, so the answer must arrive before it returns.
    // With a latency of one frame, two frames are enough.
    world.RunFrames(2);
    return outcome.value_or(-2);
}

class LoadOutcomes : public ::testing::TestWithParam<AdFormat> {};

// Each case gets its own world and network and changes one thing from the "fill" case, so the
// resulting code can be traced to that one cause.
TEST_P(LoadOutcomes, FillNoFillOfflineAndBadUnit) {
    const AdFormat format = GetParam();
    struct Case {
        const char* name;
        bool fill, offlineSetting, deviceOffline, noFillUnit;
        std::string unit;
        int code;
    };
    for (const Case& c :
         {Case{"fill", true, false, false, false, "u", -1},
          Case{"no fill", false, false, false, false, "u", AdError::NoFill},
          Case{"unit without fill", true, false, false, true, "u", AdError::NoFill},
          Case{"network offline", true, true, false, false, "u", AdError::NetworkError},
          Case{"device offline", true, false, true, false, "u", AdError::NetworkError},
          Case{"empty unit", true, false, false, false, "", AdError::InvalidRequest}}) {
        // Declared before the world so that the connection is restored only after the world and
        // its network are gone.
        Offline offline(c.deviceOffline);
        World world;
        AdNetworkSettings s = Quick();
        s.format(format).fill = c.fill;
        s.offline = c.offlineSetting;
        // Blocks this one unit while the format as a whole still fills, which must give the same
        // NoFill code as switching the format off.
        if (c.noFillUnit) s.noFillUnits.insert(c.unit);
        auto* net = world.AddSystem<AdNetwork>(s);
        EXPECT_EQ(LoadOutcome(world, *net, format, c.unit), c.code)
            << ToString(format) << ": " << c.name;
        // A request counts even when it is refused, as the empty unit shows.
        EXPECT_EQ(net->loadRequestCount(format), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, LoadOutcomes,
                         ::testing::Values(AdFormat::Banner, AdFormat::Interstitial,
                                           AdFormat::Rewarded, AdFormat::RewardedInterstitial,
                                           AdFormat::AppOpen),
                         [](const auto& testInfo) {
                             // GoogleTest puts this into the test's name, so each format's text
                             // must be unique and made of letters, digits or underscores.
                             return std::string(ToString(testInfo.param));
                         });

// A latency is a pair of frames and seconds. The two requests start together and use one part
// each, and a recorded 0 would mean that no answer came.
TEST(AdNetwork, LatencyInFramesAndInRealSeconds) {
    World world;
    AdNetworkSettings s = Quick();
    s.interstitial.latency = {5, 0};
    s.rewarded.latency = {0, 0.5};
    auto* net = world.AddSystem<AdNetwork>(s);
    int framesAnswered = 0, secondsAnswered = 0;
    InterstitialAd::Load(*net, "u", {},
                         [&](auto, auto) { framesAnswered = int(world.clock().frameCount()); });
    RewardedAd::Load(*net, "u", {},
                     [&](auto, auto) { secondsAnswered = int(world.clock().frameCount()); });
    world.RunFrames(60);
    EXPECT_EQ(framesAnswered, 5);
    EXPECT_EQ(secondsAnswered, 30);  // 0.5 s of 1/60 s frames
}

// The step takes only the work that was queued before it began. "c" is queued while "a" runs, so
// the first frame gives a, b and the second adds c; running it at once would let work that
// requeues itself hold up a frame for good.
TEST(AdNetwork, QueueKeepsOrderAndDefersWorkQueuedWhileItRuns) {
    World world;
    auto* net = world.AddSystem<AdNetwork>(Quick());
    std::vector<std::string> order;
    net->RunOnMainThread([&] {
        order.push_back("a");
        net->RunOnMainThread([&] { order.push_back("c"); });
    });
    net->RunOnMainThread([&] { order.push_back("b"); });
    EXPECT_TRUE(order.empty()) << "nothing runs before the frame step";
    world.Frame(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    world.Frame(1.0 / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

// The adapters are configured with B ahead of A, so a map sorted by name would fail the
// comparison. The "+" or "-" puts each adapter's state into the same string as its description.
TEST(AdNetwork, InitialisationReportsTheAdapterMapInOrder) {
    World world;
    AdNetworkSettings s = Quick();
    s.adapters = {{"B.Adapter", false, "Timeout", 30}, {"A.Adapter", true, "Ready", 5}};
    auto* net = world.AddSystem<AdNetwork>(s);
    std::vector<std::string> seen;
    net->Initialize([&](const InitializationStatus& status) {
        for (const auto& [name, a] : status.getAdapterStatusMap())
            seen.push_back(name + (a.InitializationState == AdapterState::Ready ? "+" : "-") +
                           a.Description);
    });
    // Initialize only starts the process; the flag changes after the one-frame latency.
    EXPECT_FALSE(net->initialized());
    world.RunFrames(1);
    EXPECT_TRUE(net->initialized());
    EXPECT_EQ(seen, (std::vector<std::string>{"B.Adapter-Timeout", "A.Adapter+Ready"}));
}

// Records the events of two adverts in one list, so their order is checked along with their
// number. Showing the second while the first is open fails with code 6, and showing the first
// again after it closed fails with code 4.
TEST(AdNetwork, FullScreenAdvertsOpenOnceAndOneAtATime) {
    World world;
    auto* net = world.AddSystem<AdNetwork>(Quick());
    std::shared_ptr<InterstitialAd> first, second;
    InterstitialAd::Load(*net, "u", {}, [&](auto ad, auto) { first = ad; });
    InterstitialAd::Load(*net, "u", {}, [&](auto ad, auto) { second = ad; });
    world.RunFrames(2);
    ASSERT_TRUE(first && second);
    std::vector<std::string> events;
    for (auto* ad : {first.get(), second.get()}) {
        // Each handler copies the tag, which ends with the loop iteration, but refers to the
        // shared events list.
        const std::string tag = ad == first.get() ? "1" : "2";
        ad->OnAdFullScreenContentOpened.Add([&events, tag] { events.push_back(tag + "opened"); });
        ad->OnAdFullScreenContentClosed.Add([&events, tag] { events.push_back(tag + "closed"); });
        ad->OnAdFullScreenContentFailed.Add([&events, tag](const AdError& e) {
            events.push_back(tag + "failed" + std::to_string(e.code));
        });
    }
    first->Show();
    second->Show();
    ASSERT_TRUE(net->overlay());
    // An advert stops being showable as soon as it opens, while the refused one keeps its single
    // use.
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_TRUE(second->CanShowAd()) << "a failed show leaves the ad showable";
    world.RunFrames(1);
    net->overlay()->Close();
    EXPECT_EQ(net->overlay(), nullptr);
    first->Show();
    world.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"1opened", "2failed6", "1closed", "1failed4"}));
}

// The reward needs 2 s of watching and an unattended advert closes after 3 s. Closing by hand at 1
// s earns nothing. In the second pass the reward has come by 2.1 s with the overlay still open,
// and another 60 frames bring the time to 3.1 s, past the automatic close.
TEST(AdNetwork, RewardIsEarnedAfterTheWatchTimeAndHeadlessAdvertsCloseThemselves) {
    World world;
    AdNetworkSettings s = Quick();
    s.rewarded.watchSeconds = 2;
    s.autoCloseSeconds = 3;
    auto* net = world.AddSystem<AdNetwork>(s);
    for (double closeAt : {1.0, -1.0}) {  // the player closes early; the run closes it
        std::shared_ptr<RewardedAd> ad;
        RewardedAd::Load(*net, "u", {}, [&](auto a, auto) { ad = a; });
        world.RunFrames(2);
        ASSERT_TRUE(ad);
        int rewards = 0, closed = 0;
        ad->OnAdFullScreenContentClosed.Add([&] { ++closed; });
        ad->Show([&](const Reward&) { ++rewards; });
        if (closeAt > 0) {
            world.RunFrames(int(closeAt * 60));
            EXPECT_GT(net->overlay()->secondsLeft(), 0.9);
            net->overlay()->Close();
            // Runs well past both time limits, so a reward timer that outlived the closed advert
            // would be noticed.
            world.RunFrames(200);
            EXPECT_EQ(rewards, 0);
        } else {
            world.RunFrames(int(2.1 * 60));
            EXPECT_EQ(rewards, 1);
            EXPECT_TRUE(net->overlay());
            world.RunFrames(60);
            EXPECT_EQ(net->overlay(), nullptr);
        }
        // Both ways of closing must report it exactly once.
        EXPECT_EQ(closed, 1);
    }
}

TEST(AdNetwork, AppStateReachesSubscribersAtTheNextStep) {
    World world;
    auto* net = world.AddSystem<AdNetwork>(Quick());
    std::vector<AppState> seen;
    int token = net->AppStateChanged.Add([&](AppState s) { seen.push_back(s); });
    // Two changes before a single step must both arrive, in order, and not be merged into the
    // latest one.
    net->NotifyAppState(AppState::Background);
    net->NotifyAppState(AppState::Foreground);
    EXPECT_TRUE(seen.empty());
    world.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    net->AppStateChanged.Remove(token);
    net->NotifyAppState(AppState::Foreground);
    world.RunFrames(1);
    // Still two entries, because the third change came after the handler was removed.
    EXPECT_EQ(seen.size(), 2u);
}

// Reads the settings file that the game itself uses, then applies the modes one after another to
// the same settings, so each mode has to overwrite what the one before it left.
TEST(AdNetworkSettingsFile, ShippedFileParsesAndModesApply) {
    AdNetworkSettings s;
    std::string error;
    ASSERT_TRUE(LoadAdNetworkSettings(ContentFolder::File("ads/network.json"), s, error)) << error;
    ASSERT_FALSE(s.adapters.empty());
    EXPECT_EQ(s.adapters[0].className, AdNetwork::kCoreAdapterClassName);
    EXPECT_GT(s.rewarded.watchSeconds, 0);
    // If the automatic close came first, an unattended rewarded advert would end before its reward
    // was earned.
    EXPECT_LT(s.rewarded.watchSeconds, s.headlessAutoCloseSeconds)
        << "headless rewarded adverts are watched to the end";

    EXPECT_TRUE(ApplyAdsMode(s, "nofill"));
    EXPECT_FALSE(s.banner.fill || s.interstitial.fill || s.appOpen.fill);
    EXPECT_TRUE(ApplyAdsMode(s, "fill"));
    // Fill has to undo the nofill mode applied just before it and leave the network online.
    EXPECT_TRUE(s.banner.fill && s.rewardedInterstitial.fill && !s.offline);
    EXPECT_TRUE(ApplyAdsMode(s, "offline"));
    EXPECT_TRUE(s.offline);
    // Mode names are case-sensitive, and an unknown one is reported by the return value.
    EXPECT_FALSE(ApplyAdsMode(s, "FILL"));
    EXPECT_FALSE(LoadAdNetworkSettings("/nonexistent/network.json", s, error));
}

}  // namespace
}  // namespace furrow
