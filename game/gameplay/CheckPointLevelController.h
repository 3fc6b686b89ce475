#pragma once
#include <cstdint>
#include <vector>

#include "game/gameplay/TimedLevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a checkpoint level: start, time, rewards and the chain of checkpoints,
/// whose last entry is the finish point. Only entry 0 is shown in the scene data.
class CheckPointLevelController : public TimedLevelDefinition<CheckPointLevelController, int32_t> {
  public:
    int32_t currentCheckPoint = 0;
    std::vector<GameObject*> checkPoints;
};

}  // namespace furrow
