#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/ads_sdk/AdTypes.h"

namespace furrow {

/// How long the network takes to answer: the answer comes once both have passed.
struct AdLatency {
    int frames = 0;
    double seconds = 0;  // real (unscaled) seconds
};

/// Behaviour of one ad format at the local network.
struct AdFormatSettings {
    bool fill = true;  ///< loads succeed (false: every load answers "No fill.")
    AdLatency latency{0, 0.5};
    bool failToOpen = false;  ///< every show fails to open
    double watchSeconds = 0;  ///< rewarded formats: watching time before the reward is earned
};

struct AdapterSetting {
    std::string className;
    bool ready = true;
    std::string description = "Ready";
    int latencyMs = 0;
};

/// Everything the local ad network's behaviour depends on. The app fills it from the settings
/// file and the command line; tests set it directly.
struct AdNetworkSettings {
    AdLatency initLatency{0, 0.25};
    /// The adapter status map reported by initialisation, in this order.
    std::vector<AdapterSetting> adapters;
    AdFormatSettings banner, interstitial, rewarded, rewardedInterstitial, appOpen;
    /// Units that never fill, and units whose adverts fail to open, whatever the format says.
    std::set<std::string> noFillUnits, failToOpenUnits;
    /// The network cannot be reached: every load answers "Network error.".
    bool offline = false;
    /// Seconds (real time) after which an open advert closes by itself; below 0 the player
    /// closes it. The window uses -1; headless runs use headlessAutoCloseSeconds.
    double autoCloseSeconds = -1;
    double headlessAutoCloseSeconds = 6;

    AdFormatSettings& format(AdFormat f);
    const AdFormatSettings& format(AdFormat f) const;

    /// Defaults: the core adapter ready, every format filling after half a second, rewarded
    /// formats watched for 5 s.
    static AdNetworkSettings Defaults();
};

/// Reads settings from a JSON file; keys that are absent keep their defaults. False with
/// `error` set when the file cannot be read or parsed.
bool LoadAdNetworkSettings(const std::filesystem::path& file, AdNetworkSettings& out,
                           std::string& error);
/// Applies a command-line mode: "fill" (every format fills), "nofill" (none does) or "offline"
/// (the network is unreachable). False for any other word.
bool ApplyAdsMode(AdNetworkSettings& settings, const std::string& mode);

}  // namespace furrow
