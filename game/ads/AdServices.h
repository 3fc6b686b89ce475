#pragma once
#include <filesystem>
#include <string>

#include "platform/analytics_sdk/Analytics.h"

namespace furrow {

class World;

/// How the app sets up the local ad, consent and analytics services.
struct AdServicesOptions {
    /// Data folder: events.jsonl and consent.json live here (empty: in memory only).
    std::filesystem::path dataDir;
    /// The command line's --ads word: "fill", "nofill", "offline", or empty for the file's
    /// settings. "offline" also makes the device report no internet.
    std::string adsMode;
    /// True when the window draws AdOverlay and ConsentForm and the player closes and answers
    /// them; false (headless) closes adverts and answers the form from the settings file.
    bool playerClosesOverlays = false;
    /// Settings file; empty uses assets/ads/network.json.
    std::filesystem::path settingsFile;
};

/// Adds (or reconfigures) the AdNetwork and ConsentInformation systems of `world` and configures
/// Analytics. Call once before the first scene loads. False with `error` set for a bad settings
/// file or an unknown --ads word; nothing is changed then.
bool InstallAdServices(World& world, const AdServicesOptions& options, std::string& error);

/// The analytics part of the settings file: its "analytics" record's dependency status.
bool ReadDependencyStatus(const std::filesystem::path& file, DependencyStatus& out,
                          std::string& error);

}  // namespace furrow
