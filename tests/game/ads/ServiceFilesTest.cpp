// The service settings (assets/ads), the ad units and the remembered consent answer: a damaged
// or hostile file gives a message naming file and field, never an abort.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/ads/AdServices.h"
#include "game/ads/AdsConfig.h"
#include "platform/ads_sdk/AdNetworkSettings.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerNotice.h"
#include "platform/core/World.h"

namespace furrow {
namespace {
namespace fs = std::filesystem;

// Gives each test a temporary folder of its own. Player notices are reached through static calls
// and would outlast a test, so they are cleared both before and after.
class ServiceFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // path may be taken from it only afterwards.
        std::string tmpl = (fs::temp_directory_path() / "furrow-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        PlayerNotice::ClearAll();
    }
    void TearDown() override {
        PlayerNotice::ClearAll();
        fs::remove_all(dir_);
    }
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed out. An existing file of that name is overwritten.
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(ServiceFilesTest, NetworkSettingsOfTheWrongKindAreAMessageNotAnAbort) {
    // Each row pairs a broken text with the beginning of its message. The number 1e400 is too
    // large for a double and fails as JSON, while 2147483648, one more than a 32-bit int holds,
    // gets as far as the range check and its limit of 100000.
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {R"({"analytics": {"dependencyStatus": 5}})",
         "network.json: analytics.dependencyStatus: expected a text"},
        {R"({"analytics": {"dependencyStatus": "Sometimes"}})",
         "network.json: analytics.dependencyStatus: unknown analytics dependency status"},
        {R"({"analytics": "on"})", "network.json: analytics: expected a record {...}"},
        {R"({"formats": {"banner": {"fill": "yes"}}})",
         "network.json: formats.banner.fill: expected true or false"},
        {R"({"formats": {"banner": {"latencySeconds": 1e400}}})", "network.json: not valid JSON"},
        {R"({"adapters": [{"ready": true}]})", "network.json: adapters.0.className: missing"},
        {R"({"noFillUnits": [3]})", "network.json: noFillUnits.0: expected a text"},
        {R"({"consent": {"answer": "maybe"}})",
         "network.json: consent.answer: \"maybe\" is not one of consent, decline, wait"},
        {R"({"consent": {"latencyFrames": 2147483648}})",
         "network.json: consent.latencyFrames: must be at most 100000"},
        {"{\"x\": " + std::string(10000, '[') + std::string(10000, ']') + "}",
         "network.json: nested deeper than 16 levels"},
    };
    for (const auto& c : cases) {
        // A new World for each row keeps a refused installation from affecting the next.
        World world;
        AdServicesOptions options;
        options.settingsFile = Write("network.json", c.text);
        std::string error;
        EXPECT_FALSE(InstallAdServices(world, options, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on with further detail.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error;
    }
    // null counts as not given: the defaults hold.
    World world;
    AdServicesOptions options;
    options.settingsFile =
        Write("network.json", R"({"analytics": {"dependencyStatus": null}, "offline": null})");
    std::string error;
    EXPECT_TRUE(InstallAdServices(world, options, error)) << error;
}

TEST_F(ServiceFilesTest, AdUnitsOfTheWrongKindAreAMessage) {
    AdsConfig config;
    std::string error;
    // Loading the shipped file first proves it sound, so the failures below come from the changes
    // made here.
    ASSERT_TRUE(LoadAdsConfig(DefaultAdsConfigFile(), config, error)) << error;
    EXPECT_FALSE(LoadAdsConfig(Write("ad_units.json", R"({"production": 5})"), config, error));
    EXPECT_EQ(error, "ad_units.json: production: expected a record of ad units {...}");
    std::ifstream in(DefaultAdsConfigFile());
    std::string shipped((std::istreambuf_iterator<char>(in)), {});
    // The 9 characters are testAds with its two quotes. The key now gets the number 1, and its
    // former value moves to a key named _, so the text stays valid JSON and only the kind is
    // wrong.
    shipped.replace(shipped.find("\"testAds\""), 9, "\"testAds\": 1, \"_\"");
    EXPECT_FALSE(LoadAdsConfig(Write("ad_units.json", shipped), config, error));
    EXPECT_EQ(error, "ad_units.json: testAds: expected true or false");
}

TEST_F(ServiceFilesTest, ADamagedConsentAnswerIsNoAnswerAndIsKeptBesideIt) {
    const char* damaged[] = {R"({"status": 1})",
                             R"({"status": "obtained", "choice": 5})",
                             R"({"status": "obtained", "choice": "always"})",
                             "[1, 2",
                             "7",
                             ""};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        PlayerNotice::ClearAll();
        // Without an empty folder, the damaged copy from the previous round could satisfy this
        // round's checks.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Write("consent.json", text);
        ConsentSettings settings;
        settings.dataDir = dir_;
        ConsentInformation info(settings);
        EXPECT_FALSE(info.personalisedAdsAllowed());
        EXPECT_FALSE(fs::exists(dir_ / "consent.json"));
        std::ifstream kept(dir_ / "consent.json.damaged");
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), text);
        // Exactly one notice, which holds only because the list was cleared at the top of the
        // round.
        EXPECT_EQ(PlayerNotice::Current().size(), 1u);
    }
    // A folder in the answer's place is moved aside as well, and a new answer can be kept.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "consent.json");
    ConsentSettings settings;
    settings.dataDir = dir_;
    // Construction alone moves the folder aside; no other call is made before the check.
    ConsentInformation info(settings);
    EXPECT_TRUE(fs::is_directory(dir_ / "consent.json.damaged"));
    // A sound answer is remembered as before.
    Write("consent.json", R"({"status": "obtained", "choice": "consent"})");
    // A new object is needed, because the answer is read when it is constructed. The write above
    // works only once the folder no longer occupies the name.
    EXPECT_TRUE(ConsentInformation(settings).personalisedAdsAllowed());
}

}  // namespace
}  // namespace furrow
