#pragma once
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class GameObject;

/// A level button of the menu: its lock for the selected mode, choosing the level when unlocked,
/// and the offer to unlock it for a rewarded advert when locked. Its first TweenAnimation is the
/// attention animation of the highest unlocked level.
class LevelSelectionBtnController : public Component {
  public:
    /// The level, counted from 0.
    int levelIndex = 0;
    bool isLocked = true;
    /// The lock overlay: the button's first child.
    GameObject* lockImage = nullptr;
    /// The "play next" badge, shown on the highest unlocked level (with the pulse, which reduced
    /// motion holds still).
    GameObject* nextMark = nullptr;

    void OnClickLevelBtn();
    /// Unlocks the level of the selected mode after a rewarded advert paid out.
    Routine GiveReward();
    /// Reads the lock for the mode selected now and shows it (level 0 is always unlocked).
    void ReadLock();

    void Awake() override;
    void Start() override;
};

}  // namespace furrow
