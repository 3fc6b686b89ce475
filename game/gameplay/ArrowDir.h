#pragma once
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Turns the tractor's direction arrow toward its target every frame.
class ArrowDir : public Component {
  public:
    /// What the arrow points at; null: the arrow keeps its heading.
    GameObject* target = nullptr;

    void Update() override;
};

}  // namespace furrow
