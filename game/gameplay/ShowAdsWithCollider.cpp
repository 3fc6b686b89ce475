/*
 * Requests an ad when a collider tagged as the player enters the trigger; without an AdsManager
 * instance nothing happens.
 */
#include "game/gameplay/ShowAdsWithCollider.h"

#include "game/ads/AdsManager.h"
#include "game/flow/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace furrow {

void ShowAdsWithCollider::OnTriggerEnter(Collider& other) {
    if (other.gameObject().tag() != keys::kTagPlayer) return;
    if (AdsManager::Instance) AdsManager::Instance->Show_Ad_Inter(nullptr, false);
}

}  // namespace furrow
