#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Pause from the keyboard and the gamepad: Escape and the keys bound to pause (P and Start by
/// default) pause the level, and the same keys resume it on the pause screen (not while its
/// settings panel is open). They do nothing over the result, fail and loading screens.
class PauseKeys : public Component {
  public:
    void Update() override;
};

}  // namespace furrow
