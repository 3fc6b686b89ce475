#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Hides its object a set time after it is shown: for objects that code shows and never hides
/// (the objective popup, the fader, confetti).
class ObjectDisabler : public Component {
  public:
    /// When false the component does nothing.
    bool useTime = false;
    /// Seconds of game time between being shown and being hidden.
    float time = 0;

    void OnEnable() override;
    void DisableObject();
};

}  // namespace furrow
