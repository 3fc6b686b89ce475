#pragma once
#include <cstdint>
#include <vector>

#include "game/gameplay/LevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a checkpoint level: start, time, rewards and the chain of checkpoints,
/// whose last entry is the finish point. Only entry 0 is shown in the scene data.
class CheckPointLevelController : public LevelDefinition<CheckPointLevelController> {
  public:
    GameObject* startPos = nullptr;
    int32_t levelTime = 0;    // seconds
    int32_t levelReward = 0;  // coins
    int32_t timeReward = 0;   // coins
    int32_t currentCheckPoint = 0;
    std::vector<GameObject*> checkPoints;
};

}  // namespace furrow
