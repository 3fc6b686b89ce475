#pragma once
#include "platform/core/Component.h"

namespace furrow {

/// The gameplay actions the player has keys for besides driving and pause: reset position and
/// unhitch press their on-screen buttons while those are shown, camera steps the follow camera
/// through a normal, a far and a near view. Nothing happens while the game is paused.
class ActionKeys : public Component {
  public:
    /// The follow camera's distance and height, as factors of the normal view.
    static constexpr float kViews[] = {1.0f, 1.5f, 0.7f};

    int view() const { return view_; }
    void Update() override;

  private:
    void NextView();
    int view_ = 0;
};

}  // namespace furrow
