/*
 * Gives the ad value types their pixel sizes and text forms.
 */
#include "platform/ads_sdk/AdTypes.h"

namespace furrow {

std::pair<int, int> AdSizePixels(AdSize size) {
    // Any size other than Banner gets the rectangle's measures.
    return size == AdSize::Banner ? std::pair{320, 50} : std::pair{300, 250};
}

const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewarded_interstitial";
        case AdFormat::AppOpen:
            return "app_open";
    }
    // Reached only by a value outside the enum.
    return "unknown";
}

std::string AdError::ToString() const {
    // A missing fill reads "Code: 3, Domain: local.ads, Message: No fill."
    return "Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message;
}

}  // namespace furrow
