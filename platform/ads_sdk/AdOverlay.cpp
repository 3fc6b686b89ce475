/*
 * Closes an overlay once, then lets its network queue the event.
 */
#include "platform/ads_sdk/AdOverlay.h"

#include "platform/ads_sdk/AdNetwork.h"

namespace furrow {

void AdOverlay::Close() {
    if (closed_) return;
    closed_ = true;
    if (network_) network_->OverlayClosed(this);
}

}  // namespace furrow
