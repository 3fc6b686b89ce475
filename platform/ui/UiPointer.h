#pragma once
#include "platform/core/ObjectRef.h"

namespace furrow {

class Slider;
class World;

/// Turns pointer and touch presses into button clicks and slider drags, as players expect: a
/// button clicks when the pointer goes down and comes back up on the same button; a slider that
/// is interactable follows the pointer while it is held (a bar along its length, a wheel round
/// its middle). The window backend calls these with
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
    void DragSlider(Slider& slider, float screenWidth, float screenHeight, float x, float y);

    ObjectRef captured_;
    bool capturedSlider_ = false;
    // Where the pointer last held a wheel, in degrees round its middle.
    float gripDegrees_ = 0;
    bool hasGrip_ = false;
};

}  // namespace furrow
