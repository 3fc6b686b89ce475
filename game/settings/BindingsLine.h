#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Put on a label: each time it is shown it reads the keys in use for every action (the pause
/// screen shows it, so the player sees the keys they bound).
class BindingsLine : public Component {
  public:
    void OnEnable() override;
    void Update() override;
};

}  // namespace furrow
