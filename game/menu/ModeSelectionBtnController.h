#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class Button;
class GameObject;

/// A mode button of the menu: shows its lock while the mode is locked, selects the mode when
/// unlocked, and offers to unlock it for a rewarded advert when locked. Its first and second
/// TweenAnimation are its attention animations.
class ModeSelectionBtnController : public Component {
  public:
    std::string modeName;
    bool isLocked = true;
    /// The lock overlay: the button's first child.
    GameObject* lockImage = nullptr;

    void OnClickModeBtn();
    /// Unlocks the mode after a rewarded advert paid out.
    Routine GiveReward();
    /// The locked or unlocked look.
    void AnimateBtn();

    void Awake() override;
    void Start() override;
};

}  // namespace furrow
