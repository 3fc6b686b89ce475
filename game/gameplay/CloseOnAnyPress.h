#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// Hides its object as soon as the player presses any key, clicks or taps (the pause keys
/// excepted): for popups that should not stand in the way once read.
class CloseOnAnyPress : public Component {
  public:
    void Update() override;
};

}  // namespace furrow
