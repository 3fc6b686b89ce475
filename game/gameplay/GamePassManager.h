#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace furrow {

class GameObject;

/// The result screen: when shown it pays the level's reward into "Cash", unlocks the next level
/// of the mode and rolls the level reward, time bonus and total up from zero; the Home, Restart
/// and Next buttons appear one frame later (Next only while a further level exists).
class GamePassManager : public Component {
  public:
    float startScoreCoins = 0;
    float startScoreTime = 0;
    float startScoreTotal = 0;
    /// Level reward plus time bonus of the completed level, in coins.
    int32_t totalReward = 0;
    GameObject* homeBtn = nullptr;
    GameObject* restartBtn = nullptr;
    GameObject* nextBtn = nullptr;

    void OnEnable() override;

    Routine CoinsScoreCounter();
    Routine TimeRewardCounter();
    Routine TotalScoreCounter();

  private:
    /// One frame of a count-up toward `limit`; false once the value has reached it.
    bool CountUp(float& value, float limit, class Text* label);
};

}  // namespace furrow
