/*
 * Holds what the ad formats have in common. The constructor asks the network for the response id
 * before LoadFullScreenAd sends its request, so a failed load has taken one too.
 */
#include "platform/ads_sdk/FullScreenAd.h"

namespace furrow {

FullScreenAd::FullScreenAd(AdNetwork& network, AdFormat format, std::string unitId)
    : network_(network),
      format_(format),
      unitId_(std::move(unitId)),
      responseId_(std::string(ToString(format)) + "-" + std::to_string(network.NextResponseId())) {}

std::string FullScreenAd::GetResponseInfo() const {
    return "ResponseInfo{adapter=" + std::string(AdNetwork::kCoreAdapterClassName) +
           ", adUnitId=" + unitId_ + ", responseId=" + responseId_ + "}";
}

}  // namespace furrow
