/*
 * Supplies the settings that decide how the local ad network answers: built-in defaults, a JSON
 * file read over them, and a mode word that overrides fill and connection. LoadAdNetworkSettings
 * starts from Defaults, and the read helpers pass the current value as the fallback, so a file
 * needs to name only what it changes. RequestLoad and ShowFullScreen look up their format's record
 * through format().
 */
#include "platform/ads_sdk/AdNetworkSettings.h"

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/content/JsonField.h"
#include "platform/content/JsonFile.h"

namespace furrow {
namespace {

constexpr double kMaxSeconds = 3600;
constexpr int kMaxFrames = 100000;
constexpr size_t kMaxAdapters = 64;
constexpr size_t kMaxUnits = 256;

void ReadLatency(const JsonField& j, AdLatency& l) {
    l.frames = j.Int("latencyFrames", 0, kMaxFrames, l.frames);
    l.seconds = j.Number("latencySeconds", 0, kMaxSeconds, l.seconds);
}

// An absent format leaves its record as it was, so rewarded ads keep their 5 seconds of watching
// when the file does not mention them.
void ReadFormat(const JsonField& j, AdFormatSettings& f) {
    const FieldLog::Shape documented(j.docPath(), "ad format");
    if (!j.present()) return;
    j.ExpectRecord("format record");
    f.fill = j.Bool("fill", f.fill);
    ReadLatency(j, f.latency);
    f.failToOpen = j.Bool("failToOpen", f.failToOpen);
    f.watchSeconds = j.Number("watchSeconds", 0, kMaxSeconds, f.watchSeconds);
}

// Adds to the set, so a unit listed twice counts once.
void ReadUnits(const JsonField& j, const char* key, std::set<std::string>& out) {
    const JsonField list = j.List(key, 0, kMaxUnits, "unit");
    for (size_t i = 0; i < list.size(); ++i) out.insert(list.Item(i).Text());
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
    // Reached only by a value outside the enumerators; it is treated as a banner.
    return banner;
}

const AdFormatSettings& AdNetworkSettings::format(AdFormat f) const {
    // Lets both overloads share one switch. The other overload modifies nothing, and the result
    // goes out as const again.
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
    try {
        const nlohmann::json root = JsonFile::Load(file);
        const JsonField j(root, file.filename().string());
        j.ExpectRecord("settings record");
        // Filled in a local copy and moved to `out` only at the end, so a file that fails halfway
        // leaves the caller's settings untouched. On success they are replaced as a whole, not
        // merged.
        AdNetworkSettings s = AdNetworkSettings::Defaults();
        if (j.Has("initialization")) {
            j["initialization"].ExpectRecord();
            ReadLatency(j["initialization"], s.initLatency);
        }
        if (j.Has("adapters")) {
            const JsonField list = j.List("adapters", 0, kMaxAdapters, "adapter");
            // A list in the file replaces the default one, the network's own adapter included, so
            // the file must name that adapter to keep it; an empty list leaves none.
            s.adapters.clear();
            for (size_t i = 0; i < list.size(); ++i) {
                const JsonField a = list.Item(i);
                s.adapters.push_back({a.Text("className"), a.Bool("ready", true),
                                      a.Text("description", "Ready"),
                                      a.Int("latencyMs", 0, int(kMaxSeconds * 1000), 0)});
            }
        }
        const JsonField f = j["formats"];
        if (f.present()) f.ExpectRecord("record of formats");
        ReadFormat(f["banner"], s.banner);
        ReadFormat(f["interstitial"], s.interstitial);
        ReadFormat(f["rewarded"], s.rewarded);
        ReadFormat(f["rewardedInterstitial"], s.rewardedInterstitial);
        ReadFormat(f["appOpen"], s.appOpen);
        ReadUnits(j, "noFillUnits", s.noFillUnits);
        ReadUnits(j, "failToOpenUnits", s.failToOpenUnits);
        s.offline = j.Bool("offline", s.offline);
        // The range begins at -1 because a negative time means that the advert does not close by
        // itself.
        s.autoCloseSeconds = j.Number("autoCloseSeconds", -1, kMaxSeconds, s.autoCloseSeconds);
        s.headlessAutoCloseSeconds =
            j.Number("headlessAutoCloseSeconds", -1, kMaxSeconds, s.headlessAutoCloseSeconds);
        out = std::move(s);
        return true;
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
}

// Returns false for an unknown mode and changes nothing then. The failToOpen settings are left
// alone by every mode.
bool ApplyAdsMode(AdNetworkSettings& settings, const std::string& mode) {
    if (mode == "fill" || mode == "nofill") {
        const bool fill = mode == "fill";
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                           AdFormat::RewardedInterstitial, AdFormat::AppOpen})
            settings.format(f).fill = fill;
        // Units listed as unfilled would still be refused with the format's fill on, so "fill"
        // empties that list; "nofill" can leave it.
        if (fill) settings.noFillUnits.clear();
        settings.offline = false;
        return true;
    }
    if (mode == "offline") {
        // The fill flags stay as they are, since RequestLoad tests for offline before it looks at
        // fill.
        settings.offline = true;
        return true;
    }
    return false;
}

}  // namespace furrow
