#pragma once
#include <cstdint>

#include "game/gameplay/LevelDefinition.h"

namespace furrow {

class GameObject;

/// What the definitions of the three timed modes share: where the tractor starts, the time limit
/// and the rewards. `Seconds` is the time limit's type: whole seconds in checkpoint and transport
/// levels, a float in farming levels, as the levels were written.
template <class Definition, class Seconds>
class TimedLevelDefinition : public LevelDefinition<Definition> {
  public:
    /// Where the tractor starts (its position and rotation).
    GameObject* startPos = nullptr;
    Seconds levelTime = 0;    // seconds
    int32_t levelReward = 0;  // coins
    int32_t timeReward = 0;   // coins
};

}  // namespace furrow
