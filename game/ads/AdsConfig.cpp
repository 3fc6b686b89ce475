#include "game/ads/AdsConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/ads/AdsManager.h"
#include "platform/content/ContentFolder.h"

namespace furrow {
namespace {

using nlohmann::json;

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

void AdsConfig::ApplyTo(AdsManager& m) const {
    m.Ad_Ids = production;
    m.Sample_Ids = sample;
    m.Test_Ads = testAds;
    m.loadScene = loadScene;
    m.banner1 = banner1;
    m.banner2 = banner2;
    m.App_Orientation = orientation;
}

std::filesystem::path DefaultAdsConfigFile() {
    return ContentFolder::File("ads/ad_units.json");
}

bool LoadAdsConfig(const std::filesystem::path& file, AdsConfig& out, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read ad units " + file.string();
        return false;
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "ad units " + file.string() + " are not a JSON object";
        return false;
    }
    try {
        AdsConfig c;
        auto str = [](const json& o, const char* key) { return o.at(key).get<std::string>(); };
        const json& p = j.at("production");
        c.production = {str(p, "AdNetworkAppID"), str(p, "Intersitial"),
                        str(p, "Rewarded_Ad"),    str(p, "Interstitial_Rewarded_Ad"),
                        str(p, "AppOpen_Ad"),     str(p, "Banner_1_ME"),
                        str(p, "Banner_1_LE"),    str(p, "Banner_2_ME"),
                        str(p, "Banner_2_LE"),    str(p, "Big_Banner_ME"),
                        str(p, "Big_Banner_LE")};
        const json& s = j.at("sample");
        c.sample.AdNetworkAppID = str(s, "AdNetworkAppID");
        c.sample.Intersitial = str(s, "Intersitial");
        c.sample.Rewarded_Ad = str(s, "Rewarded_Ad");
        c.sample.Interstitial_Rewarded_Ad = str(s, "Interstitial_Rewarded_Ad");
        c.sample.AppOpen_Ad = str(s, "AppOpen_Ad");
        c.sample.Banner_1_ME = str(s, "Banner");
        c.testAds = j.value("testAds", false);
        c.loadScene = j.value("loadScene", true);
        if (!ParsePosition(j.value("banner1", "TopLeft"), c.banner1) ||
            !ParsePosition(j.value("banner2", "TopRight"), c.banner2)) {
            error = "ad units " + file.string() + ": unknown banner position";
            return false;
        }
        if (!ParseOrientation(j.value("orientation", "LandscapeLeft"), c.orientation)) {
            error = "ad units " + file.string() + ": unknown orientation";
            return false;
        }
        out = std::move(c);
        return true;
    } catch (const json::exception& e) {
        error = "ad units " + file.string() + ": " + e.what();
        return false;
    }
}

}  // namespace furrow
