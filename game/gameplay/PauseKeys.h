#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Pause from the keyboard and the gamepad: Escape, P or Start pause the level, and the same keys
/// resume it on the pause screen. They do nothing over the result, fail and loading screens.
class PauseKeys : public Component {
  public:
    void Update() override;
};

}  // namespace furrow
