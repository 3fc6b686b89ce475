#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace furrow {

struct FormError;

/// The consent gate of the first scene: asks the consent SDK for the player's consent state,
/// lets it show its form when one is required, then loads the services scene (index 1). No
/// connection, or an error of the consent SDK, goes straight on to the services scene.
class ConsentManagementSystem : public Component {
  public:
    static constexpr int kServicesScene = 1;

    void Start() override;
    void OnConsentInfoUpdated(const FormError* consentError);
    void ChangeScene();
    void OnDestroy() override { alive_.reset(); }

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace furrow
