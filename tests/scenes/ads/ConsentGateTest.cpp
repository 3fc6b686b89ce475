/*
 * Tests the consent scene as the gate in front of the ad services. Scene 0 may ask the consent SDK
 * and show a form, and ends by loading scene 1, which creates the ad manager. Errors and being
 * offline let the player through, whereas a form that is shown blocks until it is answered. Stored
 * answers live in the settings' data directory, so two worlds given the same directory act as two
 * runs of the game.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "tests/scenes/ads/AdsTestWorld.h"

namespace furrow::test {
namespace {

// One row per way through the gate: the first fields set up the device and the consent service,
// the rest say what must be seen.
struct GateCase {
    const char* name;
    bool offline;
    std::string updateError, formError;
    bool formRequired;
    bool formShown;      // the player sees the consent form
    bool asked;          // the consent SDK was asked at all
    const char* logged;  // a line the gate writes to the debug log (or null)
};

class ConsentGatePaths : public ::testing::TestWithParam<GateCase> {};

TEST_P(ConsentGatePaths, EveryPathReachesTheServicesSceneOnce) {
    const GateCase c = GetParam();
    // Set before the world exists; its constructor leaves reachability alone and its destructor
    // puts it back online.
    if (c.offline) Reachability::Set(NetworkReachability::NotReachable);
    ConsentSettings consent;
    consent.updateError = c.updateError;
    consent.formError = c.formError;
    consent.formRequired = c.formRequired;
    AdsTestWorld t(FastNetwork(), consent);
    t.world().scenes().LoadScene(0);
    EXPECT_EQ(AdsManager::Instance, nullptr);

    if (c.formShown) {
        ASSERT_TRUE(t.RunUntil([&] { return t.consent->form() != nullptr; }, 2));
        t.RunSeconds(3);  // the form waits for the player
        EXPECT_EQ(t.world().scenes().activeSceneIndex(), 0);
        EXPECT_EQ(AdsManager::Instance, nullptr);
        EXPECT_EQ(t.net->initializeCalls(), 0);
        // Declining must open the gate too, as a refusal does not keep the player out.
        t.consent->form()->Decline();
    }
    ASSERT_TRUE(t.RunUntil([&] { return t.world().scenes().activeSceneIndex() == 1; }, 2));
    EXPECT_TRUE(AdsManager::Instance);
    EXPECT_TRUE(t.net->raiseAdEventsOnMainThread());
    // Offline skips the SDK completely, so that row expects 0 update calls.
    EXPECT_EQ(t.consent->updateCalls(), c.asked ? 1 : 0);
    EXPECT_FALSE(t.consent->lastParameters().TagForUnderAgeOfConsent);
    if (c.logged) {
        EXPECT_TRUE(Log::Contains(c.logged)) << c.logged;
    }
    const int loads = t.world().scenes().loadsCompleted();
    // One second can catch a repeated load, yet stays short of the manager's own six-second change
    // to the menu, which would also raise the count.
    t.RunSeconds(1);
    EXPECT_EQ(t.world().scenes().loadsCompleted(), loads) << "the services scene loads once";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentGatePaths,
    ::testing::Values(GateCase{"Offline", true, "", "", true, false, false, nullptr},
                      GateCase{"UpdateError", false, "consent server unavailable", "", true, false,
                               true, "consent server unavailable"},
                      GateCase{"FormError", false, "", "form failed to load", true, false, true,
                               "form failed to load"},
                      GateCase{"FormRequired", false, "", "", true, true, true, nullptr},
                      GateCase{"NotRequired", false, "", "", false, false, true, nullptr}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ConsentGate, AnAnswerIsRememberedOnTheNextRun) {
    const auto dir = FreshDir("consent-remembered");
    ConsentSettings consent;
    consent.dataDir = dir;
    {
        AdsTestWorld t(FastNetwork(), consent);
        t.world().scenes().LoadScene(0);
        ASSERT_TRUE(t.RunUntil([&] { return t.consent->form() != nullptr; }, 2));
        t.consent->form()->Consent();
        ASSERT_TRUE(t.RunUntil([&] { return t.world().scenes().activeSceneIndex() == 1; }, 2));
        EXPECT_TRUE(t.consent->personalisedAdsAllowed());
    }
    // The first world is gone by now, so the answer has to come from the directory. Nothing here
    // answers a form, so reaching scene 1 shows that none was waiting.
    AdsTestWorld t(FastNetwork(), consent);
    t.world().scenes().LoadScene(0);
    ASSERT_TRUE(t.RunUntil([&] { return t.world().scenes().activeSceneIndex() == 1; }, 2));
    EXPECT_EQ(t.consent->consentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(t.consent->personalisedAdsAllowed());
    std::filesystem::remove_all(dir);
}

TEST(ConsentGate, AnUnreadableAnswerFileAsksAgain) {
    // The file written here breaks off inside a JSON string. It has to count as no answer, so the
    // form appears again.
    const auto dir = FreshDir("consent-damaged");
    { std::ofstream(dir / "consent.json") << "{\"status\": \"obt"; }
    ConsentSettings consent;
    consent.dataDir = dir;
    AdsTestWorld t(FastNetwork(), consent);
    t.world().scenes().LoadScene(0);
    EXPECT_TRUE(t.RunUntil([&] { return t.consent->form() != nullptr; }, 2));
    std::filesystem::remove_all(dir);
}

TEST(ConsentGate, HeadlessAnswerFromTheSettingsLetsAScriptThrough) {
    ConsentSettings consent;
    consent.answer = "consent";
    consent.answerSeconds = 0.5;
    AdsTestWorld t(FastNetwork(), consent);
    t.world().scenes().LoadScene(0);
    // These 18 frames fall short of the half-second answer, so the gate is still closed; the wait
    // below covers the moment the form answers itself.
    t.RunSeconds(0.3);
    EXPECT_EQ(t.world().scenes().activeSceneIndex(), 0);
    EXPECT_TRUE(t.RunUntil([&] { return t.world().scenes().activeSceneIndex() == 1; }, 1));
}

}  // namespace
}  // namespace furrow::test
