/*
 * Reads the ad units and the scene options of the ad manager from JSON and copies them into the
 * manager. Loading builds a complete AdsConfig locally and hands it over only when every field has
 * been accepted, so a caller sees the whole result or none of it. ApplyTo is the second step and
 * has to come before the manager's Awake, which picks its active units from these fields.
 */
#include "game/ads/AdsConfig.h"

#include "game/ads/AdsManager.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

// Names match exactly, including case: "TopLeft" is accepted, "topleft" is not. On false `out`
// keeps its old value.
bool ParsePosition(const std::string& s, AdPosition& out) {
    static const std::pair<const char*, AdPosition> kNames[] = {
        {"Top", AdPosition::Top},
        {"Bottom", AdPosition::Bottom},
        {"TopLeft", AdPosition::TopLeft},
        {"TopRight", AdPosition::TopRight},
        {"BottomLeft", AdPosition::BottomLeft},
        {"BottomRight", AdPosition::BottomRight},
        {"Center", AdPosition::Center}};
    for (const auto& [name, value] : kNames)
        if (s == name) return out = value, true;
    return false;
}

// Same contract as ParsePosition: exact names, and `out` untouched on failure.
bool ParseOrientation(const std::string& s, ScreenOrientation& out) {
    static const std::pair<const char*, ScreenOrientation> kNames[] = {
        {"Portrait", ScreenOrientation::Portrait},
        {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
        {"LandscapeLeft", ScreenOrientation::LandscapeLeft},
        {"LandscapeRight", ScreenOrientation::LandscapeRight}};
    for (const auto& [name, value] : kNames)
        if (s == name) return out = value, true;
    return false;
}

}  // namespace

// Test_Ads and both unit sets are read once, in Awake, so applying them later leaves ActiveAdIds
// unchanged. loadScene and the banner positions are read later, when they are used.
void AdsConfig::ApplyTo(AdsManager& m) const {
    m.Ad_Ids = production;
    m.Sample_Ids = sample;
    m.Test_Ads = testAds;
    m.loadScene = loadScene;
    m.banner1 = banner1;
    m.banner2 = banner2;
    m.App_Orientation = orientation;
}

std::filesystem::path DefaultAdsConfigFile() { return ContentFolder::File("ads/ad_units.json"); }

bool LoadAdsConfig(const std::filesystem::path& file, AdsConfig& out, std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField j(root, file.filename().string());
        j.ExpectRecord("record of ad units");
        AdsConfig c;
        const JsonField p = j["production"];
        p.ExpectRecord("record of ad units");
        // Filled by position, so the order must follow the declaration order in AD_IDs. Every
        // member is a string, and the compiler would accept two swapped units without complaint.
        c.production = {p.Text("AdNetworkAppID"), p.Text("Intersitial"),
                        p.Text("Rewarded_Ad"),    p.Text("Interstitial_Rewarded_Ad"),
                        p.Text("AppOpen_Ad"),     p.Text("Banner_1_ME"),
                        p.Text("Banner_1_LE"),    p.Text("Banner_2_ME"),
                        p.Text("Banner_2_LE"),    p.Text("Big_Banner_ME"),
                        p.Text("Big_Banner_LE")};
        const JsonField s = j["sample"];
        s.ExpectRecord("record of ad units");
        // Filled by name because the sample record has only six entries; the other five banner
        // fields stay empty.
        c.sample.AdNetworkAppID = s.Text("AdNetworkAppID");
        c.sample.Intersitial = s.Text("Intersitial");
        c.sample.Rewarded_Ad = s.Text("Rewarded_Ad");
        c.sample.Interstitial_Rewarded_Ad = s.Text("Interstitial_Rewarded_Ad");
        c.sample.AppOpen_Ad = s.Text("AppOpen_Ad");
        // The one banner sample is parked here, and Awake copies it to all six banner units in
        // test mode.
        c.sample.Banner_1_ME = s.Text("Banner");
        c.testAds = j.Bool("testAds", false);
        c.loadScene = j.Bool("loadScene", true);
        // The default goes through the same parser as the file's text, so it must be a name from
        // the table. A missing "banner1" therefore gives TopLeft, while a misspelt one fails the
        // load.
        if (!ParsePosition(j.Text("banner1", "TopLeft"), c.banner1))
            j.Fail("banner1", "unknown banner position");
        if (!ParsePosition(j.Text("banner2", "TopRight"), c.banner2))
            j.Fail("banner2", "unknown banner position");
        if (!ParseOrientation(j.Text("orientation", "LandscapeLeft"), c.orientation))
            j.Fail("orientation", "unknown orientation");
        // Last step on purpose: any ContentError thrown above leaves the caller's config
        // unchanged.
        out = std::move(c);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace furrow
