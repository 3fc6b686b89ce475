/*
 * Pins down the text that ad events send to analytics, and the threads on which the dependency
 * check answers and is used. LogSender is static and works before the check has answered, while
 * the component starts the check in one frame and takes the result in a later one. kExpected is
 * indexed by the numeric value of AdEvents, so reordering the enum needs the same change in the
 * table. Sent events, log history and the Logs flag are static state, so the tests reset them
 * around their cases.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/ads/AnalyticsEvents.h"
#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// What the analytics service receives for every AdEvents value; null: nothing is sent.
const char* const kExpected[kAdEventsCount] = {
    "ZintuInitializing",
    "ZintuInitialized",
    "Zintu_iAd_LoadRequest_H_Ecpm",
    "Zintu_iAd_ShowCall_H_Ecpm",
    "Zintu_iAd_WillDisplay_H_Ecpm",
    "Zintu_iAd_Displayed_H_Ecpm",
    "Zintu_iAd_NoInventery_H_Ecpm",
    "Zintu_iAd_Closed_H_Ecpm",
    nullptr,
    "Zintu_rAd_LoadRequest_H_Ecpm",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "Zintu_riAd_LoadRequest_H_Ecpm",
    nullptr,
    nullptr,
    "Zintu_riAd_Displayed_H_Ecpm",
    nullptr,
    nullptr,
    "Zintu_AB_LoadRequest_M_Ecpm",
    "Zintu_AB_LoadRequest_L_Ecpm",
    "Zintu_AB_ShowCall_M_Ecpm",
    "Zintu_AB_ShowCall_L_Ecpm",
    "Zintu_AB_Loaded_M_Ecpm",
    "Zintu_AB_Loaded_L_Ecpm",
    "Zintu_AB_Displayed_M_Ecpm",
    "Zintu_AB_Displayed_L_Ecpm",
    "Zintu_AB_NoInventory_M_Ecpm",
    "Zintu_AB_NoInventory_L_Ecpm",
    "Zintu_MB_LoadRequest_M_Ecpm",
    "Zintu_MB_LoadRequest_L_Ecpm",
    "Zintu_MB_ShowCall_M_Ecpm",
    "Zintu_MB_ShowCall_L_Ecpm",
    "Zintu_MB_Loaded_M_Ecpm",
    "Zintu_MB_Loaded_L_Ecpm",
    "Zintu_MB_Displayed_M_Ecpm",
    "Zintu_MB_Displayed_L_Ecpm",
    "Zintu_MB_NoInventory_M_Ecpm",
    "Zintu_MB_NoInventory_L_Ecpm",
};

class AnalyticsEventsTest : public ::testing::Test {
  protected:
    // Analytics and the log keep their contents between tests, and the tests compare whole lists,
    // so leftovers would fail them.
    void SetUp() override {
        Log::SetQuiet(true);
        Log::ClearHistory();
        Analytics::Reset();
        AdsManager::Logs = false;
    }
    void TearDown() override {
        AdsManager::Logs = false;
        Analytics::Reset();
    }
};

TEST_F(AnalyticsEventsTest, EveryValueSendsItsExactNameOrLeavesNoTrace) {
    for (int i = 0; i < kAdEventsCount; ++i) {
        SCOPED_TRACE(i);
        Analytics::Reset();
        Log::ClearHistory();
        AnalyticsEvents::LogSender(AdEvents(i));
        if (!kExpected[i]) {
            EXPECT_TRUE(Analytics::SentEventNames().empty());
            EXPECT_TRUE(Log::History().empty());
            continue;
        }
        // Comparing the whole list also catches an event that is sent twice.
        EXPECT_EQ(Analytics::SentEventNames(), std::vector<std::string>{kExpected[i]});
        ASSERT_EQ(Log::History().size(), 1u);
        EXPECT_EQ(Log::History()[0], std::string("IPS -> ") + kExpected[i]);
    }
    // The spelling is part of the name the service receives, so it has to match letter for letter.
    EXPECT_EQ(AnalyticsEvents::EventName(AdEvents::Interstitial_NoInventory_High_Ecpm),
              std::string("Zintu_iAd_NoInventery_H_Ecpm"));
    // The count is one past the last valid value and must yield null.
    EXPECT_EQ(AnalyticsEvents::EventName(AdEvents(kAdEventsCount)), nullptr);
}

TEST_F(AnalyticsEventsTest, LogsFlagSilencesTheEchoButNotTheEvent) {
    // True turns the echo off, the reverse of what the flag's name suggests.
    AdsManager::Logs = true;
    AnalyticsEvents::LogSender(AdEvents::Initializing);
    EXPECT_TRUE(Log::History().empty());
    EXPECT_EQ(Analytics::SentEventNames(), std::vector<std::string>{"ZintuInitializing"});
}

TEST_F(AnalyticsEventsTest, DependencyCheckAnswersOnAWorkerAndIsTakenOnTheMainThread) {
    for (DependencyStatus status :
         {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        AnalyticsSettings settings;
        settings.dependencyStatus = status;
        Analytics::Configure(settings);
        Log::ClearHistory();
        AdsManager::Logs = true;  // silences the echo, not the dependency line

        World world;
        GameObject* o = world.CreateObject("AnalyticsEvents");
        auto* sender = o->AddComponent<AnalyticsEvents>();
        // Events sent before the check has answered still go through.
        AnalyticsEvents::LogSender(AdEvents::Initializing);
        // Holding the answer back makes the null check below independent of how fast the worker
        // thread runs.
        Analytics::HoldChecks(true);
        world.Frame(1.0 / 60);  // Start: the check begins, and has not answered yet
        EXPECT_EQ(sender->app, nullptr);
        // Lets the check finish on its worker; the component still needs another frame to pick the
        // result up.
        Analytics::WaitForPendingChecks();
        EXPECT_EQ(sender->app, nullptr) << "nothing is touched from the worker thread";
        world.Frame(1.0 / 60);
        if (status == DependencyStatus::Available) {
            EXPECT_EQ(sender->app, Analytics::DefaultInstance());
        } else {
            EXPECT_EQ(sender->app, nullptr);
            EXPECT_TRUE(
                Log::Contains("Could not resolve all Tallyhub dependencies: UnavailableMissing"));
        }
        // Holds for both statuses: a failed check leaves app null but does not drop the event sent
        // earlier.
        EXPECT_EQ(Analytics::SentEventNames(), std::vector<std::string>{"ZintuInitializing"});
        Analytics::Reset();
    }
}

TEST_F(AnalyticsEventsTest, CheckCompletionRunsOffTheMainThread) {
    std::thread::id completedOn;
    Analytics::CheckAndFixDependenciesAsync(
        [&](DependencyStatus) { completedOn = std::this_thread::get_id(); });
    // The callback writes to a local by reference, so the wait must come before that local is read
    // or goes out of scope.
    Analytics::WaitForPendingChecks();
    // A default id stands for no thread, so this shows that the callback ran at all.
    EXPECT_NE(completedOn, std::thread::id());
    EXPECT_NE(completedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace furrow::test
