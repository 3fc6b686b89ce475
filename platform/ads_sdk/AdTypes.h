#pragma once
// Small value types of the ad network's interface.
#include <string>
#include <utility>
#include <vector>

namespace furrow {

enum class AdSize {
    Banner,           ///< 320 x 50
    MediumRectangle,  ///< 300 x 250
};
/// Width and height of a banner size in density-independent pixels.
std::pair<int, int> AdSizePixels(AdSize size);

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* ToString(AdFormat format);

/// The ad request sent with every load. The game sends it empty.
struct AdRequest {
    std::vector<std::string> keywords;
};

/// A load or show error of the ad network.
struct AdError {
    enum Code {
        InternalError = 0,
        InvalidRequest = 1,
        NetworkError = 2,
        NoFill = 3,
        AlreadyShown = 4,
        NotReady = 5,
        AnotherAdShowing = 6,
        PresentFailed = 7
    };
    int code = InternalError;
    std::string domain = "local.ads";
    std::string message;

    const std::string& GetMessage() const { return message; }
    /// Text form for logs: code, domain and message.
    std::string ToString() const;
};

/// What a rewarded format grants once the player has watched it.
struct Reward {
    std::string Type = "reward";
    double Amount = 1;
};

/// When the app grants a rewarded format's reward: once the network reports it earned (closing
/// early earns nothing), or when the advert closes, however early. The app says which before it
/// shows the advert, so the advert's card tells the player what closing it does.
enum class RewardGrant { WhenEarned, OnClose };

/// The app's life-cycle state as the app-state notifier reports it.
enum class AppState { Background, Foreground };

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::Ready;
    std::string Description;
    int Latency = 0;  // milliseconds
};

/// The adapter status map the initialisation handler receives, in the network's report order.
struct InitializationStatus {
    std::vector<std::pair<std::string, AdapterStatus>> adapters;
    const std::vector<std::pair<std::string, AdapterStatus>>& getAdapterStatusMap() const {
        return adapters;
    }
};

}  // namespace furrow
