#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/LevelDefinition.h"

namespace furrow {

class GameObject;

/// The definition of a transport level: start, time, rewards, objectives, the cargo and the
/// route to deliver it, whose last point is the finish point.
class TransportLevelController : public LevelDefinition<TransportLevelController> {
  public:
    GameObject* startPos = nullptr;
    int32_t levelTime = 0;    // seconds
    int32_t levelReward = 0;  // coins
    int32_t timeReward = 0;   // coins
    std::vector<std::string> objectiveText;
    /// The cargo waiting at the pickup zone; hidden when it is loaded.
    GameObject* objectsToPickup = nullptr;
    /// The cargo shown in the trolley once loaded ("in trolley", as the levels spell it).
    GameObject* objectinTrolly = nullptr;
    std::vector<GameObject*> wayPoints;
    int32_t currentObjective = 0;
    /// Spelled with a small p here and a capital P in LevelController: both are the names the
    /// levels were written with.
    int32_t currentWaypoint = 0;
};

}  // namespace furrow
