/*
 * Polls the ad network's overlay from a per-frame routine and mirrors its state into the clock's
 * hold.
 */
#include "game/ads/FullScreenAdPause.h"

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/core/World.h"

namespace furrow {

void FullScreenAdPause::Start() { StartRoutine(Watch(), "Watch"); }

// Lets go of a hold that no later check would release.
void FullScreenAdPause::OnDisable() { world().clock().SetHeld(false); }

Routine FullScreenAdPause::Watch() {
    for (;;) {
        Check();
        co_await NextFrame{};
    }
}

void FullScreenAdPause::Check() {
    const AdNetwork* network = world().GetSystem<AdNetwork>();
    const AdOverlay* overlay = network ? network->overlay() : nullptr;
    // A missing network or overlay also releases the hold.
    world().clock().SetHeld(overlay && !overlay->closed());
}

}  // namespace furrow
