#pragma once
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Turns the tractor's direction arrow toward its target every frame.
class ArrowDir : public Component {
  public:
    /// What the arrow points at; null: the arrow keeps its heading.
    GameObject* target = nullptr;
    /// Turn the arrow's face to the follow camera and point it the way the target lies as the
    /// camera sees it (straight ahead reads as up), so it never shows its thin edge.
    bool faceCamera = false;

    void Update() override;
};

}  // namespace furrow
