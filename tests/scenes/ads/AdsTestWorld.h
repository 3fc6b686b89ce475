#pragma once
// A small world for the ad tests: the real consent and services scene builders, a bare menu and
// gameplay scene, and local services that answer within a frame so timings stay exact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "platform/ads_sdk/AdNetwork.h"
#include "platform/analytics_sdk/Analytics.h"
#include "platform/consent_sdk/ConsentInformation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Reachability.h"
#include "scenes/ConsentScene.h"
#include "scenes/ServicesScene.h"

namespace furrow::test {

enum class Fill { Fill, NoFill, Offline, FailToOpen };

inline const char* ToString(Fill f) {
    switch (f) {
        case Fill::Fill:
            return "Fill";
        case Fill::NoFill:
            return "NoFill";
        case Fill::Offline:
            return "Offline";
        case Fill::FailToOpen:
            return "FailToOpen";
    }
    return "?";
}

/// Every answer one network step after its request; rewarded formats watched for 5 s.
inline AdNetworkSettings FastNetwork() {
    AdNetworkSettings s = AdNetworkSettings::Defaults();
    s.initLatency = {1, 0};
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        s.format(f).latency = {1, 0};
    s.autoCloseSeconds = -1;
    return s;
}

/// Applies a fill mode to one format (Offline makes the whole device offline).
inline void Apply(AdNetworkSettings& s, AdFormat format, Fill fill) {
    if (fill == Fill::NoFill) s.format(format).fill = false;
    if (fill == Fill::FailToOpen) s.format(format).failToOpen = true;
    if (fill == Fill::Offline) Reachability::Set(NetworkReachability::NotReachable);
}

inline std::filesystem::path FreshDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("furrow-ads-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class AdsTestWorld {
  public:
    explicit AdsTestWorld(AdNetworkSettings network = FastNetwork(),
                          ConsentSettings settings = {}) {
        Log::SetQuiet(true);
        Log::ClearHistory();
        Analytics::Reset();
        AdsManager::Logs = false;
        world_ = std::make_unique<World>();
        net = world_->AddSystem<AdNetwork>(std::move(network));
        this->consent = world_->AddSystem<ConsentInformation>(std::move(settings));
        world_->scenes().Register("Consent", BuildConsentScene);
        world_->scenes().Register("Services", BuildServicesScene);
        world_->scenes().Register("MainMenu", [](World& w) { w.CreateObject("MenuRoot"); });
        world_->scenes().Register("GamePlay", [](World& w) { w.CreateObject("GameRoot"); });
    }
    ~AdsTestWorld() {
        world_.reset();
        Analytics::Reset();
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    World& world() { return *world_; }

    /// Opens the services scene directly and returns the manager it created.
    AdsManager* StartServices() {
        world_->scenes().LoadScene(1);
        return AdsManager::Instance;
    }
    /// Opens the services scene and runs until the network is initialised and the first loads
    /// have answered (1.2 s: initialisation is asked for after 1 s).
    AdsManager* StartReady() {
        AdsManager* m = StartServices();
        RunSeconds(1.2);
        return m;
    }

    void RunSeconds(double seconds) { world_->RunFrames(int(std::ceil(seconds * 60 - 1e-6))); }
    /// Runs frames until `done` holds, at most `maxSeconds`; false if it never did.
    template <class F>
    bool RunUntil(F done, double maxSeconds = 20) {
        for (int i = 0; i < int(maxSeconds * 60); ++i) {
            if (done()) return true;
            world_->Frame(1.0 / 60.0);
        }
        return done();
    }

    static int EventCount(const std::string& name) {
        auto names = Analytics::SentEventNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    /// How often the debug log got exactly this line (not a longer one holding it).
    static int LineCount(const std::string& line) {
        return int(std::count(Log::History().begin(), Log::History().end(), line));
    }

    AdNetwork* net = nullptr;
    ConsentInformation* consent = nullptr;

  private:
    std::unique_ptr<World> world_;
};

}  // namespace furrow::test
