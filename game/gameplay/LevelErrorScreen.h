#pragma once
#include "platform/core/Component.h"

namespace furrow {

class GameObject;

/// Shown instead of a level whose data could not be loaded: the message and a way home.
class LevelErrorScreen : public Component {
  public:
    /// The loading screen (carries Loading).
    GameObject* loadingPanel = nullptr;

    void OnClickHomeBtn();
};

}  // namespace furrow
