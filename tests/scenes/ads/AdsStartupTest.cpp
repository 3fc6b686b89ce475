/*
 * Checks how the ad manager starts: which ad units it picks, when it initialises the network, when
 * it leaves for the menu, and how the installer turns an option word into world systems. The
 * manager tests open a services scene, step frames by hand, then read counts from the local
 * network, the analytics list and the debug log. The order of the waits is therefore the timeline
 * under test. Network settings must be complete before the world is built, because its constructor
 * hands them to the network.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/ads/AdServices.h"
#include "game/ads/InterAd_Calling.h"
#include "platform/ads_sdk/InterstitialAd.h"
#include "platform/device/Device.h"
#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// Frames add up at 60 per second: 57 after the first wait (0.95 s), 63 after the second (1.05 s),
// 351 after the third (5.85 s) and 363 after the fourth (6.05 s). The checks so bracket the
// one-second initialisation and the six-second change to the menu.
TEST(AdsStartup, ManagerOutlivesTheServicesSceneAndLoadsTheMenuAfterSixSeconds) {
    AdsTestWorld t;
    // Start from another value, so that finding kNeverSleep afterwards shows that starting the
    // services changed it.
    Device::SetSleepTimeout(Device::kSystemSetting);
    AdsManager* m = t.StartServices();
    ASSERT_TRUE(m);
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
    EXPECT_EQ(AdsTestWorld::LineCount("isTest  False"), 1);
    EXPECT_EQ(m->ActiveAdIds.Intersitial, m->Ad_Ids.Intersitial) << "the game's own units";
    EXPECT_NE(m->ActiveAdIds.Intersitial, m->Sample_Ids.Intersitial);
    EXPECT_TRUE(m->gameObject().scene()->persistent);

    t.RunSeconds(0.95);
    EXPECT_EQ(t.net->initializeCalls(), 0);
    t.RunSeconds(0.1);
    EXPECT_EQ(t.net->initializeCalls(), 1);
    EXPECT_EQ(AdsTestWorld::EventCount("ZintuInitializing"), 1);

    t.RunSeconds(4.8);
    EXPECT_EQ(t.world().scenes().activeSceneIndex(), 1);
    t.RunSeconds(0.2);
    EXPECT_EQ(t.world().scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(AdsManager::Instance, m);
    EXPECT_TRUE(m->InterAdReady()) << "its adverts survive the scene change too";

    // A later services scene brings a second manager, which removes itself.
    t.world().scenes().LoadScene(1);
    t.RunSeconds(0.05);
    EXPECT_EQ(AdsManager::Instance, m);
    // Count the components in the world, since the Instance pointer alone would look right even
    // with a second manager still alive.
    int managers = 0;
    for (GameObject* o : t.world().AllObjects())
        if (o->GetComponent<AdsManager>()) ++managers;
    EXPECT_EQ(managers, 1);
}

TEST(AdsStartup, LoadSceneClearKeepsTheServicesSceneOpen) {
    AdsTestWorld t;
    AdsManager* m = t.StartServices();
    // Cleared before the first frame runs; eight seconds then goes well past the six-second
    // change.
    m->loadScene = false;
    t.RunSeconds(8);
    EXPECT_EQ(t.world().scenes().activeSceneIndex(), 1);
}

TEST(AdsStartup, AdapterMapDecidesReadinessAndEveryReadyEntryIsReported) {
    AdNetworkSettings s = FastNetwork();
    // Three of the four entries are ready, which gives three ZintuInitialized events; the slow one
    // gives a log line instead. Mediation.Other is reported but does not start loading, as the
    // next test shows by using it alone.
    s.adapters = {{"Mediation.Slow", false, "Timeout", 0},
                  {"Mediation.Other", true, "Ready", 0},
                  {"Mediation.ExampleClass", true, "Ready", 0},
                  {AdNetwork::kCoreAdapterClassName, true, "Ready", 0}};
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_EQ(AdsTestWorld::LineCount("IPS -> Adapter: Timeout not ready.Name=Mediation.Slow"), 1);
    EXPECT_EQ(AdsTestWorld::EventCount("ZintuInitialized"), 3);
    EXPECT_TRUE(m->isAdNetworkInitialized);
    // The ready step ran twice; each format was asked for once.
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Banner), 3);
    EXPECT_EQ(t.net->banners().size(), 3u) << "no stray view the game cannot hide";
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(t.net->loadRequestCount(AdFormat::RewardedInterstitial), 1);
    // A second subscription from the repeated ready step would handle each app state change twice.
    EXPECT_EQ(t.net->AppStateChanged.count(), 1u);
}

TEST(AdsStartup, NoReadyEntryMeansNothingIsEverLoaded) {
    AdNetworkSettings s = FastNetwork();
    s.adapters = {{"Mediation.Other", true, "Ready", 0}};
    AdsTestWorld t(s);
    AdsManager* m = t.StartReady();
    EXPECT_EQ(AdsTestWorld::EventCount("ZintuInitialized"), 1);
    EXPECT_FALSE(m->isAdNetworkInitialized);
    EXPECT_TRUE(t.net->loadRequests().empty());
    int calls = 0;
    // With nothing loaded the callback must still run, and within the call itself, because no
    // frame is stepped before the count is checked.
    m->Show_Ad_Inter([&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
}

TEST(AdsStartup, AManagerThatIsGoneIgnoresAnswersStillOnTheirWay) {
    AdNetworkSettings s = FastNetwork();
    // The answer takes half a second. The request goes out at about 1 s, the manager is destroyed
    // at 1.1 s, and the answer falls due near 1.5 s, inside the last wait.
    s.initLatency = {0, 0.5};
    AdsTestWorld t(s);
    AdsManager* m = t.StartServices();
    t.RunSeconds(1.1);
    ASSERT_EQ(t.net->initializeCalls(), 1);
    t.world().Destroy(&m->gameObject());
    t.RunSeconds(1);
    EXPECT_EQ(AdsManager::Instance, nullptr);
    EXPECT_EQ(AdsTestWorld::EventCount("ZintuInitialized"), 0);
    EXPECT_TRUE(t.net->loadRequests().empty());
}

TEST(AdsStartup, TestModeUsesTheSampleUnits) {
    AdsTestWorld t;
    t.world().scenes().Register("TestServices", [](World& w) {
        BuildServicesScene(w);
        for (auto& root : w.scenes().targetScene().roots) {
            // Set inside the builder because the units are already chosen, and the isTest line
            // already logged, when LoadScene returns.
            if (auto* m = root->GetComponent<AdsManager>()) m->Test_Ads = true;
        }
    });
    t.world().scenes().LoadScene("TestServices");
    AdsManager* m = AdsManager::Instance;
    ASSERT_TRUE(m);
    EXPECT_EQ(AdsTestWorld::LineCount("isTest  True"), 1);
    const AD_IDs& ids = m->ActiveAdIds;
    EXPECT_EQ(ids.Intersitial, m->Sample_Ids.Intersitial);
    EXPECT_EQ(ids.AppOpen_Ad, m->Sample_Ids.AppOpen_Ad);
    for (const std::string* banner : {&ids.Banner_1_ME, &ids.Banner_1_LE, &ids.Banner_2_ME,
                                      &ids.Banner_2_LE, &ids.Big_Banner_ME, &ids.Big_Banner_LE})
        EXPECT_EQ(*banner, m->Sample_Ids.Banner_1_ME);
    // A set drops duplicates, so a size of four proves that the full-screen formats use four
    // different units.
    std::set<std::string> fullScreen{ids.Intersitial, ids.Rewarded_Ad, ids.Interstitial_Rewarded_Ad,
                                     ids.AppOpen_Ad};
    EXPECT_EQ(fullScreen.size(), 4u);
    EXPECT_FALSE(fullScreen.count(ids.Banner_1_ME));
    EXPECT_NE(ids.Intersitial, m->Ad_Ids.Intersitial);
}

TEST(AdsStartup, InstallReadsTheSettingsFileAndTheCommandLineWord) {
    struct Case {
        std::string mode;
        bool ok, offline, fills;
    };
    for (const Case& c : {Case{"", true, false, true}, Case{"fill", true, false, true},
                          Case{"nofill", true, false, false}, Case{"offline", true, true, true},
                          Case{"sometimes", false, false, true}}) {
        // Reachability is process-wide and outlives the world, so each round has to start online
        // again after the offline case.
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        World world;
        std::string error;
        AdServicesOptions options;
        options.adsMode = c.mode;
        EXPECT_EQ(InstallAdServices(world, options, error), c.ok) << c.mode << ": " << error;
        // A rejected word is named in the error and leaves no network system in the world.
        if (!c.ok) {
            EXPECT_NE(error.find("sometimes"), std::string::npos);
            EXPECT_FALSE(world.GetSystem<AdNetwork>());
            continue;
        }
        AdNetwork* n = world.GetSystem<AdNetwork>();
        ASSERT_TRUE(n);
        EXPECT_EQ(Reachability::Online(), !c.offline) << c.mode;
        EXPECT_EQ(n->settings().interstitial.fill, c.fills) << c.mode;
        EXPECT_GE(n->settings().autoCloseSeconds, 0) << "headless adverts close by themselves";
        EXPECT_EQ(world.GetSystem<ConsentInformation>()->settings().answer, "consent");
    }
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    Analytics::Reset();
}

}  // namespace
}  // namespace furrow::test
