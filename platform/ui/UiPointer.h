#pragma once
#include "platform/core/ObjectRef.h"

namespace furrow {

class World;

/// Turns pointer and touch presses into button clicks and slider drags, as players expect: a
/// button clicks when the pointer goes down and comes back up on the same button; a slider that
/// is interactable follows the pointer while it is held. The window backend calls these with
/// screen pixels.
class UiPointer {
  public:
    void Down(World& world, float screenWidth, float screenHeight, float x, float y);
    void Move(World& world, float screenWidth, float screenHeight, float x, float y);
    /// Returns true when the release clicked a button.
    bool Up(World& world, float screenWidth, float screenHeight, float x, float y);
    /// True while a press that started on a widget is held (the game ignores it then).
    bool capturing() const { return captured_.get() != nullptr; }

  private:
    ObjectRef captured_;
    bool capturedSlider_ = false;
};

}  // namespace furrow
