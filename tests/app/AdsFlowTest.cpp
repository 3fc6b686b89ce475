// The whole start of the game with the shipped settings: consent scene, services scene, the ad
// network's start-up and the main menu, as a headless script sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ScriptDriver.h"
#include "game/ads/AdServices.h"
#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// Runs a headless World through its scenes with the advert services installed in a chosen mode,
// then checks the active scene, the requests made to the ad network and the events logged. A test
// calls Install first and then loads a scene by index or runs a script, because the systems it
// looks up belong to the installed services. Analytics, Log and Reachability are static and
// outlive world_, so SetUp and TearDown put them back to a known state between tests.
class AdsFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearHistory();
        Analytics::Reset();
        dir_ = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The order of registration matters: scenes are loaded and checked by index here, with
        // consent at 0 and services at 1.
        world_.scenes().Register("Consent", BuildConsentScene);
        world_.scenes().Register("Services", BuildServicesScene);
        world_.scenes().Register("MainMenu", [](World& w) { w.CreateObject("MenuRoot"); });
        world_.scenes().Register("GamePlay", [](World& w) { w.CreateObject("GameRoot"); });
    }
    void TearDown() override {
        Analytics::Reset();
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::filesystem::remove_all(dir_);
    }
    void Install(const std::string& mode) {
        AdServicesOptions options;
        options.dataDir = dir_;
        options.adsMode = mode;
        std::string error;
        ASSERT_TRUE(InstallAdServices(world_, options, error)) << error;
    }
    // Returns the event names in file order. A missing file gives an empty list, while a line that
    // is not JSON or has no "name" throws and so fails the test.
    std::vector<std::string> FileEvents() const {
        Analytics::Flush();  // the file is the writer thread's; what was logged is in it after
        std::vector<std::string> names;
        std::ifstream in(dir_ / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            names.push_back(nlohmann::json::parse(line).at("name"));
        return names;
    }

    std::filesystem::path dir_;
    World world_;
};

TEST_F(AdsFlow, ScriptReachesTheMenuWithTheStartUpEventsWritten) {
    Install("fill");
    ScriptHooks hooks;
    // A function rather than a list, so each call sees the events sent up to that moment.
    hooks.analyticsEvents = [] { return Analytics::SentEventNames(); };
    std::ostringstream out, err;
    ScriptDriver driver(world_, hooks, out, err);
    std::istringstream script(
        "scene 0\n"
        "wait 0.1\n"
        "expect-scene Consent\n"
        "wait 1\n"
        "expect-scene Services\n"
        "wait 2\n"
        "expect-event ZintuInitializing\n"
        "expect-event ZintuInitialized\n"
        "expect-event Zintu_iAd_LoadRequest_H_Ecpm\n"
        "expect-event Zintu_MB_Loaded_M_Ecpm\n"
        "wait 5\n"
        "expect-scene MainMenu\n");
    ASSERT_EQ(driver.Run(script, "start.txt"), 0) << err.str() << out.str();

    const auto names = FileEvents();
    // Whole lists are compared, so an event lost, doubled or reordered on its way to the file
    // fails here.
    EXPECT_EQ(names, Analytics::SentEventNames());
    for (const char* e : {"ZintuInitializing", "ZintuInitialized", "Zintu_iAd_LoadRequest_H_Ecpm",
                          "Zintu_rAd_LoadRequest_H_Ecpm", "Zintu_riAd_LoadRequest_H_Ecpm",
                          "Zintu_MB_LoadRequest_M_Ecpm", "Zintu_MB_Loaded_M_Ecpm"})
        EXPECT_NE(std::find(names.begin(), names.end(), e), names.end()) << e;
    EXPECT_EQ(names.front(), "ZintuInitializing");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "consent.json"));
}

TEST_F(AdsFlow, NothingIsRequestedBeforeTheGateMovesOn) {
    Install("fill");
    // Set after Install, which provides the system, and before the consent scene loads, so the
    // form is still unanswered when the frames run.
    world_.GetSystem<ConsentInformation>()->settings().answer = "wait";
    world_.scenes().LoadScene(0);
    world_.RunFrames(600);
    EXPECT_EQ(world_.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(world_.GetSystem<AdNetwork>()->initializeCalls(), 0);
    EXPECT_TRUE(world_.GetSystem<AdNetwork>()->loadRequests().empty());
    EXPECT_TRUE(Analytics::SentEventNames().empty());
    // The form is used on the next line, so the test has to stop here if there is none.
    ASSERT_TRUE(world_.GetSystem<ConsentInformation>()->form());
    world_.GetSystem<ConsentInformation>()->form()->Consent();
    world_.RunFrames(10);
    EXPECT_EQ(world_.scenes().activeSceneIndex(), 1);
}

TEST_F(AdsFlow, AnOfflineRunGoesStraightToTheMenuWithoutAdverts) {
    Install("offline");
    world_.scenes().LoadScene(0);
    world_.RunFrames(2);
    EXPECT_EQ(world_.scenes().activeSceneIndex(), 1);
    world_.RunFrames(6 * 60 + 5);
    EXPECT_EQ(world_.scenes().activeSceneName(), "MainMenu");
    EXPECT_EQ(world_.GetSystem<ConsentInformation>()->updateCalls(), 0);
    EXPECT_TRUE(world_.GetSystem<AdNetwork>()->loadRequests().empty());
    // No frame runs between the call and the check: with no advert to show, the callback must come
    // at once, or the caller would be left waiting for it.
    int calls = 0;
    AdsManager::Instance->Show_Ad_Inter([&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsFlow, HeadlessAdvertsCloseByThemselvesSoScriptsRunThrough) {
    Install("fill");
    // Starts at the services scene, skipping consent, and gives the rewarded advert 120 frames to
    // load.
    world_.scenes().LoadScene(1);
    world_.RunFrames(120);
    AdsManager* m = AdsManager::Instance;
    ASSERT_TRUE(m && m->IsRewardAdReady());
    int paid = 0;
    m->Show_Ad_Reward([&] { ++paid; });
    world_.RunFrames(30);
    ASSERT_TRUE(world_.GetSystem<AdNetwork>()->overlay());
    // Nobody closes the overlay. After 420 more frames it must be gone and the reward paid exactly
    // once.
    world_.RunFrames(7 * 60);
    EXPECT_EQ(world_.GetSystem<AdNetwork>()->overlay(), nullptr);
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace furrow::test
