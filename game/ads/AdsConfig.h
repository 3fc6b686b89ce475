#pragma once
#include <filesystem>
#include <string>

#include "game/ads/AD_IDs.h"
#include "platform/ads_sdk/AdPosition.h"

namespace furrow {

class AdsManager;

/// The ad manager's scene data, kept in assets/ads/ad_units.json.
struct AdsConfig {
    AD_IDs production;
    /// The network's published sample units; the banner sample is in Banner_1_ME.
    AD_IDs sample;
    bool testAds = false;
    bool loadScene = true;
    AdPosition banner1 = AdPosition::TopLeft;
    AdPosition banner2 = AdPosition::TopRight;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

    /// Fills the manager's scene-data fields.
    void ApplyTo(AdsManager& manager) const;
};

/// assets/ads/ad_units.json of the source tree.
std::filesystem::path DefaultAdsConfigFile();
/// False with `error` set when the file cannot be read, is malformed, or misses a unit.
bool LoadAdsConfig(const std::filesystem::path& file, AdsConfig& out, std::string& error);

}  // namespace furrow
