#pragma once
#include <string>

#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Applies the weather chosen in the menu: the sky material and the rain or snow effect.
class WeatherController : public Component {
  public:
    /// Always the component's own child 0.
    GameObject* rainParticle = nullptr;
    /// Always the component's own child 1.
    GameObject* snowParticle = nullptr;
    /// The weather read at start ("sunny", "rainy", "snow"; anything else is clear).
    std::string Weather;

    void Awake() override;
    void Start() override;
};

}  // namespace furrow
