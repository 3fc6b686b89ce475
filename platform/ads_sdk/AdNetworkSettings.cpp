#include "platform/ads_sdk/AdNetworkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/ads_sdk/AdNetwork.h"

namespace furrow {
namespace {

using nlohmann::json;

void ReadLatency(const json& j, AdLatency& l) {
    l.frames = j.value("latencyFrames", l.frames);
    l.seconds = j.value("latencySeconds", l.seconds);
}

void ReadFormat(const json& j, AdFormatSettings& f) {
    f.fill = j.value("fill", f.fill);
    ReadLatency(j, f.latency);
    f.failToOpen = j.value("failToOpen", f.failToOpen);
    f.watchSeconds = j.value("watchSeconds", f.watchSeconds);
}

}  // namespace

AdFormatSettings& AdNetworkSettings::format(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return banner;
        case AdFormat::Interstitial:
            return interstitial;
        case AdFormat::Rewarded:
            return rewarded;
        case AdFormat::RewardedInterstitial:
            return rewardedInterstitial;
        case AdFormat::AppOpen:
            return appOpen;
    }
    return banner;
}

const AdFormatSettings& AdNetworkSettings::format(AdFormat f) const {
    return const_cast<AdNetworkSettings*>(this)->format(f);
}

AdNetworkSettings AdNetworkSettings::Defaults() {
    AdNetworkSettings s;
    s.adapters.push_back({AdNetwork::kCoreAdapterClassName, true, "Ready", 0});
    s.rewarded.watchSeconds = 5;
    s.rewardedInterstitial.watchSeconds = 5;
    return s;
}

bool LoadAdNetworkSettings(const std::filesystem::path& file, AdNetworkSettings& out,
                           std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read ad network settings " + file.string();
        return false;
    }
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "ad network settings " + file.string() + " are not a JSON object";
        return false;
    }
    try {
        AdNetworkSettings s = AdNetworkSettings::Defaults();
        if (j.contains("initialization")) ReadLatency(j["initialization"], s.initLatency);
        if (j.contains("adapters")) {
            s.adapters.clear();
            for (const json& a : j["adapters"])
                s.adapters.push_back({a.at("className").get<std::string>(), a.value("ready", true),
                                      a.value("description", std::string("Ready")),
                                      a.value("latencyMs", 0)});
        }
        if (j.contains("formats")) {
            const json& f = j["formats"];
            if (f.contains("banner")) ReadFormat(f["banner"], s.banner);
            if (f.contains("interstitial")) ReadFormat(f["interstitial"], s.interstitial);
            if (f.contains("rewarded")) ReadFormat(f["rewarded"], s.rewarded);
            if (f.contains("rewardedInterstitial"))
                ReadFormat(f["rewardedInterstitial"], s.rewardedInterstitial);
            if (f.contains("appOpen")) ReadFormat(f["appOpen"], s.appOpen);
        }
        for (const json& u : j.value("noFillUnits", json::array()))
            s.noFillUnits.insert(u.get<std::string>());
        for (const json& u : j.value("failToOpenUnits", json::array()))
            s.failToOpenUnits.insert(u.get<std::string>());
        s.offline = j.value("offline", s.offline);
        s.autoCloseSeconds = j.value("autoCloseSeconds", s.autoCloseSeconds);
        s.headlessAutoCloseSeconds =
            j.value("headlessAutoCloseSeconds", s.headlessAutoCloseSeconds);
        out = std::move(s);
        return true;
    } catch (const json::exception& e) {
        error = "ad network settings " + file.string() + ": " + e.what();
        return false;
    }
}

bool ApplyAdsMode(AdNetworkSettings& settings, const std::string& mode) {
    if (mode == "fill" || mode == "nofill") {
        const bool fill = mode == "fill";
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                           AdFormat::RewardedInterstitial, AdFormat::AppOpen})
            settings.format(f).fill = fill;
        if (fill) settings.noFillUnits.clear();
        settings.offline = false;
        return true;
    }
    if (mode == "offline") {
        settings.offline = true;
        return true;
    }
    return false;
}

}  // namespace furrow
