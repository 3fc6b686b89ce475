#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// An ad zone: asks for an interstitial each time the tractor drives into its trigger volume.
class ShowAdsWithCollider : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
