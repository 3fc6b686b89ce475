/*
 * Turns one settings file and the app's options into configured ad, consent and analytics
 * services. InstallAdServices parses the file into three local structs, applies the command-line
 * and window overrides to them, and only then touches reachability, the world's systems and
 * Analytics, so a bad file or mode word stops it before that point. ReadDependencyStatus supplies
 * the analytics part and turns a ContentError into false plus a message.
 */
#include "game/ads/AdServices.h"

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"

namespace furrow {

bool ReadDependencyStatus(const std::filesystem::path& file, DependencyStatus& out,
                          std::string& error) {
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField analytics = JsonField(root, file.filename().string())["analytics"];
        if (analytics.present()) analytics.ExpectRecord();
        const std::string name = analytics.Text("dependencyStatus", "Available");
        // The scan needs enum values that run without gaps from 0 to UnavailableOther; a status
        // added after that one would be reported as unknown.
        for (int i = 0; i <= int(DependencyStatus::UnavailableOther); ++i)
            if (name == ToString(DependencyStatus(i))) {
                out = DependencyStatus(i);
                return true;
            }
        analytics.Fail("dependencyStatus", "unknown analytics dependency status '" + name + "'");
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

bool InstallAdServices(World& world, const AdServicesOptions& options, std::string& error) {
    const auto file = options.settingsFile.empty() ? ContentFolder::File("ads/network.json")
                                                   : options.settingsFile;
    AdNetworkSettings network;
    ConsentSettings consent;
    AnalyticsSettings analytics;
    if (!LoadAdNetworkSettings(file, network, error) ||
        !LoadConsentSettings(file, consent, error) ||
        !ReadDependencyStatus(file, analytics.dependencyStatus, error))
        return false;
    if (!options.adsMode.empty() && !ApplyAdsMode(network, options.adsMode)) {
        error = "--ads takes fill, nofill or offline, not '" + options.adsMode + "'";
        return false;
    }
    // When the player closes overlays, -1 replaces the file's headless close time and "wait"
    // replaces its consent answer; otherwise both file values stand.
    network.autoCloseSeconds = options.playerClosesOverlays ? -1 : network.headlessAutoCloseSeconds;
    if (options.playerClosesOverlays) consent.answer = "wait";
    consent.dataDir = options.dataDir;
    analytics.dataDir = options.dataDir;

    if (network.offline) Reachability::Set(NetworkReachability::NotReachable);
    // A system that already exists gets its settings replaced, so a repeated call does not add a
    // second one.
    if (auto* n = world.GetSystem<AdNetwork>())
        n->settings() = network;
    else
        world.AddSystem<AdNetwork>(network);
    if (auto* c = world.GetSystem<ConsentInformation>())
        c->settings() = consent;
    else
        world.AddSystem<ConsentInformation>(consent);
    Analytics::Configure(analytics);
    return true;
}

}  // namespace furrow
